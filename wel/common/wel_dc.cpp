#include "wel/wel_dc.h"

// What a context keeps for itself, the same on every window system; the drawing is each backend's.

void WEL_DC::set_exists(bool exists) {
    exists_ = exists;
    background_ = WEL_COLOR_REF(255, 255, 255);
}

void WEL_DC::set_background_color(const WEL_COLOR_REF& color) {
    background_ = color;
}
