#include "wel/fltk/wel_toolkit.h"

#include "wel/fltk/wel_platform.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Beyond this the rings stop growing; a box type's draw function knows no pen but its own.
constexpr int widest_pen = 4;

// The toolkit's rings, outside in, each as "bottom right top left" in its grey ramp.
constexpr const char* raised_rings = "AAWWMMTT";
constexpr const char* sunken_rings = "WWMMPPAA";

void draw_box(const char* rings, int pen, int x, int y, int w, int h, Fl_Color color) {
    int inset = 0;
    for (const char* ring = rings; *ring != '\0'; ring += 4) {
        const char one_ring[5] = {ring[0], ring[1], ring[2], ring[3], '\0'};
        for (int i = 0; i < pen; ++i, ++inset) {
            fl_frame2(one_ring, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
        }
    }
    Fl::set_box_color(color);
    fl_rectf(x + inset, y + inset, w - 2 * inset, h - 2 * inset);
}

template <int PEN>
void draw_raised(int x, int y, int w, int h, Fl_Color color) {
    draw_box(raised_rings, PEN, x, y, w, h, color);
}

template <int PEN>
void draw_sunken(int x, int y, int w, int h, Fl_Color color) {
    draw_box(sunken_rings, PEN, x, y, w, h, color);
}

using BOX_DRAW = void (*)(int, int, int, int, Fl_Color);
constexpr BOX_DRAW raised_draws[] = {draw_raised<2>, draw_raised<3>, draw_raised<4>};
constexpr BOX_DRAW sunken_draws[] = {draw_sunken<2>, draw_sunken<3>, draw_sunken<4>};

// Registered on each use: the toolkit's table of box types only takes the same entry again. Each raised box
// is even and its sunken twin the next number, as the toolkit finds a pressed box (fl_down).
Fl_Boxtype widened_box(Fl_Boxtype own, const BOX_DRAW* draws, int sunken, int pen) {
    if (pen <= 1) {
        return own;
    }
    const int index = std::min(pen, widest_pen) - 2;
    const auto type = Fl_Boxtype(FL_FREE_BOXTYPE + 2 * index + sunken);
    const auto border = uchar(2 * (index + 2));
    Fl::set_boxtype(type, draws[index], border, border, uchar(2 * border), uchar(2 * border));
    return type;
}

} // namespace

namespace wel_toolkit {

Fl_Boxtype raised_box(int pen) {
    return widened_box(FL_UP_BOX, raised_draws, 0, pen);
}

Fl_Boxtype sunken_box(int pen) {
    return widened_box(FL_DOWN_BOX, sunken_draws, 1, pen);
}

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
