/*
 * Makes a paint context exist from construction, its background white.
 */
#include "wel/wel_paint_dc.h"

WEL_PAINT_DC::WEL_PAINT_DC() {
    set_exists(true);
}
