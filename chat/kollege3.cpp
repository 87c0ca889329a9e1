/*
 * Builds colleague 3's list box and hands each received text to `anzeigen` for it.
 */
#include "chat/kollege3.h"

KOLLEGE3::KOLLEGE3(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id)
    : liste_3_(parent, x, y, width, height, id) {}

void KOLLEGE3::empfangen(const std::string& text) {
    anzeigen(liste_3_, text);
}
