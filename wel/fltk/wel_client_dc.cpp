#include "wel/wel_client_dc.h"

#include "wel/wel_frame_window.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

WEL_CLIENT_DC::~WEL_CLIENT_DC() {
    if (exists()) {
        release();
    }
}

void WEL_CLIENT_DC::get() {
    Fl_Window& widget = window_.widget();
    if (widget.shown() && widget.visible_r()) {
        widget.make_current();
        set_exists(true);
    }
}

void WEL_CLIENT_DC::release() {
    if (exists()) {
        // Waits until the server has drawn it all: once released, the picture is on screen.
        XSync(fl_display, False);
        set_exists(false);
    }
}
