#include "wel/wel_client_dc.h"

#include "wel/fltk/wel_native.h"
#include "wel/fltk/wel_platform.h"

WEL_CLIENT_DC::~WEL_CLIENT_DC() {
    if (exists()) {
        release();
    }
}

void WEL_CLIENT_DC::get() {
    Fl_Window& widget = *window_.native().widget;
    if (widget.shown() && widget.visible_r()) {
        widget.make_current();
        native().scale = window_.native().scale;
        set_exists(true);
    }
}

void WEL_CLIENT_DC::release() {
    if (exists()) {
        // Waits until the server has drawn it all: once released, the picture is on screen.
        wel_platform::finish_drawing();
        set_exists(false);
    }
}
