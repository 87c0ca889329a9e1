/*
 * Builds the list box and fills it one received line at a time.
 */
#include "chat/kollege_mit_liste.h"

KOLLEGE_MIT_LISTE::KOLLEGE_MIT_LISTE(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id)
    : liste_(parent, x, y, width, height, id) {}

void KOLLEGE_MIT_LISTE::empfangen(const std::string& text) {
    liste_.add_string(text);
    // The count already includes the new line: with 5 lines the last index is 4.
    liste_.set_top_index(liste_.count() - 1);
}
