/*
 * Draws rectangles and text, given in logical pixels, through the toolkit's current drawing
 * context, using the scale kept in native_. Drawing calls do nothing until set_exists(true), and
 * set_exists also puts the background back to white.
 */
#include "wel/wel_dc.h"

#include "wel/fltk/wel_native.h"
#include "wel/fltk/wel_toolkit.h"

#include <FL/fl_draw.H>

#include <cmath>
#include <string>

WEL_DC::WEL_DC() : native_(std::make_unique<NATIVE>()) {}

WEL_DC::~WEL_DC() = default;

void WEL_DC::set_exists(bool exists) {
    exists_ = exists;
    background_ = WEL_COLOR_REF(255, 255, 255);
}

void WEL_DC::rectangle(int left, int top, int right, int bottom) {
    if (!exists_ || right <= left || bottom <= top) {
        return;
    }
    const WEL_SCALE& scale = native_->scale;
    const int x = scale(left);
    const int y = scale(top);
    // Taken between scaled edges, not scaled itself, so that rectangles sharing a logical edge
    // share it on screen too, whatever the rounding.
    const int width = scale(right) - x;
    const int height = scale(bottom) - y;
    fl_color(FL_WHITE);
    fl_rectf(x, y, width, height);
    fl_color(FL_BLACK);
    const int pen = scale.pen();
    if (pen == 1) {
        fl_rect(x, y, width, height);
    } else {
        // Four filled bars inside the edges, since fl_rect's outline would be too thin here.
        fl_rectf(x, y, width, pen);
        fl_rectf(x, y + height - pen, width, pen);
        fl_rectf(x, y, pen, height);
        fl_rectf(x + width - pen, y, pen, height);
    }
}

void WEL_DC::text_out(int x, int y, std::string_view text) {
    if (!exists_) {
        return;
    }
    const WEL_SCALE& scale = native_->scale;
    const int left = scale(x);
    const int top = scale(y);
    const std::string shown = wel_toolkit::drawable(text);
    fl_font(wel_toolkit::default_font, scale(wel_toolkit::default_font_size));
    const int width = int(std::lround(fl_width(shown.data(), int(shown.size()))));
    fl_color(wel_toolkit::to_fl(background_));
    fl_rectf(left, top, width, fl_height());
    fl_color(FL_BLACK);
    // fl_draw wants the baseline, which lies the font's descent above the bottom of the line.
    fl_draw(shown.data(), int(shown.size()), left, top + fl_height() - fl_descent());
}

void WEL_DC::set_background_color(const WEL_COLOR_REF& color) {
    background_ = color;
}
