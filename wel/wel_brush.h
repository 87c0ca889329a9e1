#pragma once

#include "wel/wel_color_ref.h"

// A fill for a window's background. A system-colour brush follows the window system's colour setting
// and is shared, so copies are cheap and nothing is ever released.
class WEL_BRUSH {
public:
    static constexpr int color_scrollbar = 0;
    static constexpr int color_window = 5;

    static WEL_BRUSH system_color(int index) { return WEL_BRUSH(index); }

    WEL_COLOR_REF color() const;
    // The system colour's index, for the layer's own classes.
    int index() const { return index_; }

private:
    explicit WEL_BRUSH(int index) : index_(index) {}
    int index_;
};
