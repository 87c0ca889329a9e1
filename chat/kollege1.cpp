/*
 * Passes the window, position, size and id on to the base, which builds the list box.
 */
#include "chat/kollege1.h"

KOLLEGE1::KOLLEGE1(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id)
    : KOLLEGE_MIT_LISTE(parent, x, y, width, height, id) {}
