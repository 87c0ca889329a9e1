/*
 * Builds colleague 2's list box and hands each received text to `anzeigen` for it.
 */
#include "chat/kollege2.h"

KOLLEGE2::KOLLEGE2(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id)
    : liste_2_(parent, x, y, width, height, id) {}

void KOLLEGE2::empfangen(const std::string& text) {
    anzeigen(liste_2_, text);
}
