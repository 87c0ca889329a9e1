#include "wel/wel_client_dc.h"

#include "wel/wel_frame_window.h"
#include "wel/win32/wel_native.h"

WEL_CLIENT_DC::~WEL_CLIENT_DC() {
    if (exists()) {
        release();
    }
}

void WEL_CLIENT_DC::get() {
    const WEL_FRAME_WINDOW::NATIVE& frame = window_.native();
    if (!exists() && window_.shown()) {
        native().dc = GetDC(frame.window);
        native().font = frame.font;
        native().factor = frame.factor();
        native().frame = &window_.native();
        set_exists(native().dc != nullptr);
    }
}

void WEL_CLIENT_DC::release() {
    if (exists()) {
        ReleaseDC(window_.native().window, native().dc);
        native().dc = nullptr;
        window_.native().announce();
        set_exists(false);
    }
}
