// The physical floor for "a window on screen": one 705x420 window in the program's background grey with
// the status panel's white box and black outline, drawn on every exposure. Nothing else: no toolkit, no
// fonts, no controls.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bare_xlib_window: cannot open the X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const unsigned long grey = 0xC8C8C8;
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 705, 420, 0, 0, grey);
    XStoreName(display, window, "Bare Xlib window");
    XSelectInput(display, window, ExposureMask);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            // The same pixels as the program's panel: columns 290..409, rows 15..109.
            XSetForeground(display, gc, 0xFFFFFF);
            XFillRectangle(display, window, gc, 290, 15, 120, 95);
            XSetForeground(display, gc, 0x000000);
            XDrawRectangle(display, window, gc, 290, 15, 119, 94);
            XFlush(display);
        }
    }
}
