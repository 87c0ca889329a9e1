#pragma once

#include <algorithm>
#include <cmath>

// A figure of the window's 96-DPI layout as it appears on a desktop with this scale factor: rounded to the
// nearest pixel, and a line one pixel wide never thinner than one pixel.
struct SCALED {
    double factor = 1.0;

    int operator()(int logical) const { return int(std::lround(logical * factor)); }
    // The middle of a logical span, on screen.
    int middle(int from, int length) const { return (*this)(from + length / 2); }
    int pen() const { return std::max(1, (*this)(1)); }
};
