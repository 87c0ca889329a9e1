#include "wel/wel_application.h"

#include "wel/common/wel_report.h"
#include "wel/qt/wel_toolkit.h"
#include "wel/wel_frame_window.h"

#include <QApplication>

#include <cerrno>

int WEL_APPLICATION::run() {
    if (const std::string& no_display = wel_toolkit::open(); !no_display.empty()) {
        failure_ = no_display;
        return 1;
    }
    WEL_FRAME_WINDOW& window = main_window();
    window.show();
    while (window.shown()) {
        QApplication::exec();
    }
    return 0;
}

void WEL_APPLICATION::process_pending_messages() {
    wel_toolkit::process_pending();
}

const char* wel_report::process_name() noexcept {
    // The C library's, as its own error messages use it: argv[0] without its directory.
    return program_invocation_short_name;
}
