/*
 * Draws on a frame outside WM_PAINT: attach() borrows the window's context with the frame's font
 * and scale, and detach() must give it back.
 */
#include "wel/wel_client_dc.h"

#include "wel/wel_frame_window.h"
#include "wel/win32/wel_native.h"

bool WEL_CLIENT_DC::attach() {
    const WEL_FRAME_WINDOW::NATIVE& frame = window_.native();
    native().dc = GetDC(frame.window);
    native().font = frame.font;
    native().factor = frame.factor();
    native().frame = &window_.native();
    return native().dc != nullptr;
}

void WEL_CLIENT_DC::detach() {
    ReleaseDC(window_.native().window, native().dc);
    native().dc = nullptr;
    // Drawing is over, so screen readers hear of its texts once.
    window_.native().announce();
}
