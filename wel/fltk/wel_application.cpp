#include "wel/wel_application.h"

#include "wel/wel_frame_window.h"

#include "wel/fltk/wel_platform.h"

#include <FL/Fl.H>

int WEL_APPLICATION::run() {
    if (!wel_platform::open_display()) {
        return 1;
    }

    WEL_FRAME_WINDOW& window = main_window();
    window.show();
    while (window.shown()) {
        Fl::wait(1e20);
    }
    return 0;
}

void WEL_APPLICATION::process_pending_messages() {
    Fl::check();
    wel_platform::finish_drawing();
    Fl::check();
    // The server works through each client's requests in slices, so without this last round trip another
    // client could read the window back half drawn.
    wel_platform::finish_drawing();
}
