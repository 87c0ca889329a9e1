#include "wel/wel_static.h"

#include "wel/fltk/wel_native.h"

#include <FL/Fl_Box.H>

namespace {

std::unique_ptr<Fl_Widget> make_box(int x, int y, int width, int height) {
    auto box = std::make_unique<Fl_Box>(FL_FLAT_BOX, x, y, width, height, nullptr);
    box->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    return box;
}

} // namespace

WEL_STATIC::WEL_STATIC(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width, int height,
                       int)
    : WEL_CONTROL(parent, native_control(make_box(x, y, width, height)), text) {}
