/*
 * Gives each system colour index a fixed colour; an index not listed gets the control grey.
 */
#include "wel/wel_brush.h"

WEL_COLOR_REF WEL_BRUSH::color() const {
    switch (index_) {
    case color_scrollbar:
        return {200, 200, 200};
    case color_window:
        return {255, 255, 255};
    default: // the face of controls
        return {192, 192, 192};
    }
}
