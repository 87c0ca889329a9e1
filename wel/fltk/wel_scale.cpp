/*
 * Settles the scale factor, from the environment first and the display second, and turns physical
 * rectangles into logical ones.
 */
#include "wel/fltk/wel_scale.h"

#include "wel/fltk/wel_platform.h"
#include "wel/fltk/wel_toolkit.h"

#include <cstdlib>

namespace {

constexpr double least_factor = 0.25;
constexpr double greatest_factor = 8.0;

} // namespace

WEL_SCALE WEL_SCALE::of_desktop() {
    double factor = 0;
    if (const char* forced = std::getenv("FLTK_SCALING_FACTOR")) {
        char* end = nullptr;
        factor = std::strtod(forced, &end);
        // The whole value must be a number: "1.5x" or an empty one gives 0, which like a negative
        // one leads to the desktop's settings.
        if (end == forced || *end != '\0' || !std::isfinite(factor)) {
            factor = 0;
        }
    }
    if (!(factor > 0)) {
        wel_toolkit::open_display();
        factor = wel_platform::scale_factor();
    }
    return WEL_SCALE(std::clamp(factor, least_factor, greatest_factor));
}

WEL_RECT WEL_SCALE::logical(const WEL_RECT& physical) const {
    if (factor_ == 1.0) {
        return physical;
    }
    // Rounds outwards so that no edge pixel is lost: at factor 1.5 a span from 10 to 20 becomes 6
    // to 14.
    return WEL_RECT{int(std::floor(physical.left / factor_)), int(std::floor(physical.top / factor_)),
                    int(std::ceil(physical.right / factor_)), int(std::ceil(physical.bottom / factor_))};
}
