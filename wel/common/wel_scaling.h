#pragma once

// The rule by which every backend puts the layout's logical pixels (written for a 96-DPI screen) on a
// screen of another density, so that the window has the same figures on every window system.

#include <algorithm>
#include <cmath>

namespace wel_scaling {

// A logical figure on screen, rounded to the nearest pixel; at 1 every figure stays exactly as given.
inline int scaled(int logical, double factor) {
    return factor == 1.0 ? logical : int(std::lround(logical * factor));
}

// Back from the screen: the logical figure that was scaled.
inline int logical(int physical, double factor) {
    return factor == 1.0 ? physical : int(std::lround(physical / factor));
}

// A line one logical pixel wide, never thinner than one screen pixel.
inline int pen(double factor) {
    return std::max(1, scaled(1, factor));
}

} // namespace wel_scaling
