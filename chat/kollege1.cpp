#include "chat/kollege1.h"

KOLLEGE1::KOLLEGE1(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id)
    : liste_1_(parent, x, y, width, height, id) {}

void KOLLEGE1::empfangen(const std::string& text) {
    anzeigen(liste_1_, text);
}
