#include "wel/fltk/wel_toolkit.h"

#include "wel/fltk/wel_platform.h"

#include <FL/Fl.H>
#include <FL/fl_utf8.h>

#include <cstdlib>

namespace wel_toolkit {

Fl_Color to_fl(WEL_COLOR_REF color) {
    return fl_rgb_color(uchar(color.red()), uchar(color.green()), uchar(color.blue()));
}

void open_display() {
    if (!wel_platform::open_display()) {
        std::exit(1);
    }
}

std::string drawable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        int length = 0;
        fl_utf8decode(p, end, &length);
        const bool valid = length > 1 || (length == 1 && static_cast<unsigned char>(*p) < 0x80);
        if (valid) {
            out.append(p, std::size_t(length));
            p += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++p;
        }
    }
    return out;
}

} // namespace wel_toolkit
