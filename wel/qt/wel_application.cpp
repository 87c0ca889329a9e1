#include "wel/wel_application.h"

#include "wel/qt/wel_toolkit.h"
#include "wel/wel_frame_window.h"

#include <QApplication>

int WEL_APPLICATION::run() {
    if (!wel_toolkit::open()) {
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
