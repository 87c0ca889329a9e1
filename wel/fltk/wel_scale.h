#pragma once

#include "wel/wel_rect.h"

#include <algorithm>
#include <cmath>

// The factor between the layout's logical pixels (96 DPI) and the screen's, read once per window from the
// desktop's settings. Every figure the layer hands the toolkit passes through it, as FLTK 1.3 scales
// nothing of its own; at 1 every figure stays exactly as given. Where to round is left to its callers.
class WEL_SCALE {
public:
    WEL_SCALE() = default;
    explicit WEL_SCALE(double factor) : factor_(factor) {}

    // FLTK_SCALING_FACTOR when it holds a positive number, else what the window system's settings say;
    // kept between 1/4 and 8, beyond which no screen goes and the window system could not make the window.
    static WEL_SCALE of_desktop();

    // A logical figure on screen, rounded to the nearest pixel.
    int operator()(int logical) const {
        return factor_ == 1.0 ? logical : int(std::lround(logical * factor_));
    }
    // A line one logical pixel wide, never thinner than one screen pixel.
    int pen() const { return std::max(1, (*this)(1)); }
    // Back from the screen: the figure that was scaled, whenever the factor is at least 1.
    int logical(int physical) const {
        return factor_ == 1.0 ? physical : int(std::lround(physical / factor_));
    }
    // The logical rectangle that covers the physical one.
    WEL_RECT logical(const WEL_RECT& physical) const;

private:
    double factor_ = 1.0;
};
