/*
 * Builds a push button on an Fl_Button whose raised border follows the window's scaled pen;
 * click() runs the widget's callback directly, with no mouse event.
 */
#include "wel/wel_push_button.h"

#include "wel/fltk/wel_native.h"
#include "wel/fltk/wel_toolkit.h"

#include <FL/Fl_Button.H>

WEL_PUSH_BUTTON::WEL_PUSH_BUTTON(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width,
                                 int height, int)
    : WEL_CONTROL(parent, native_control<Fl_Button>(parent, x, y, width, height), text) {
    native().widget->box(wel_toolkit::raised_box(parent.native().scale.pen()));
}

void WEL_PUSH_BUTTON::click() {
    native().widget->do_callback();
}
