#include "wel/wel_application.h"

#include "wel/wel_frame_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

namespace {

int lost_display(Display*) {
    std::fprintf(stderr, "plaudertor: the connection to the X display was lost\n");
    std::_Exit(1);
}

} // namespace

int WEL_APPLICATION::run() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "plaudertor: cannot open the X display \"%s\"\n", name != nullptr ? name : "");
        return 1;
    }
    fl_open_display(display);
    XSetIOErrorHandler(lost_display);

    WEL_FRAME_WINDOW& window = main_window();
    window.show();
    while (window.shown()) {
        Fl::wait(1e20);
    }
    return 0;
}

void WEL_APPLICATION::process_pending_messages() {
    Fl::check();
    XSync(fl_display, False);
    Fl::check();
    // The server works through each client's requests in slices, so without this last round trip another
    // client could read the window back half drawn.
    XSync(fl_display, False);
}
