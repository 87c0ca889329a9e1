#include "wel/fltk/wel_scale.h"

#include "wel/fltk/wel_platform.h"
#include "wel/fltk/wel_toolkit.h"

#include <cstdlib>

WEL_SCALE WEL_SCALE::of_desktop() {
    if (const char* forced = std::getenv("FLTK_SCALING_FACTOR")) {
        char* end = nullptr;
        const double factor = std::strtod(forced, &end);
        if (end != forced && *end == '\0' && std::isfinite(factor) && factor > 0) {
            return WEL_SCALE(factor);
        }
    }
    wel_toolkit::open_display();
    return WEL_SCALE(wel_platform::scale_factor());
}

WEL_RECT WEL_SCALE::logical(const WEL_RECT& physical) const {
    if (factor_ == 1.0) {
        return physical;
    }
    return WEL_RECT{int(std::floor(physical.left / factor_)), int(std::floor(physical.top / factor_)),
                    int(std::ceil(physical.right / factor_)), int(std::ceil(physical.bottom / factor_))};
}
