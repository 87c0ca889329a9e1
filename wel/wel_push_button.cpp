/*
 * Builds an FLTK button for WEL_CONTROL to hold, and lets click() run that button's callback
 * directly.
 */
#include "wel/wel_push_button.h"

#include <FL/Fl_Button.H>

#include <string>

namespace {

std::unique_ptr<Fl_Widget> make_button(std::string_view text, int x, int y, int width, int height) {
    auto button = std::make_unique<Fl_Button>(x, y, width, height);
    // The temporary string supplies the closing NUL a view may lack; copy_label() keeps its own
    // copy.
    button->copy_label(std::string(text).c_str());
    return button;
}

} // namespace

WEL_PUSH_BUTTON::WEL_PUSH_BUTTON(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width,
                                 int height, int)
    : WEL_CONTROL(parent, make_button(text, x, y, width, height)) {}

void WEL_PUSH_BUTTON::click() {
    widget().do_callback();
}
