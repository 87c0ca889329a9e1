#pragma once

#include "wel/wel_dc.h"

// The context a window is handed while it repaints: it draws only in the part being repainted, which has
// just been erased. The layer obtains and releases it around the paint hook.
class WEL_PAINT_DC : public WEL_DC {
public:
    WEL_PAINT_DC();
};
