#include "wel/wel_application.h"

#include "wel/wel_frame_window.h"
#include "wel/win32/wel_native.h"

int WEL_APPLICATION::run() {
    WEL_FRAME_WINDOW& window = main_window();
    window.native().main = true;
    window.show();
    if (!window.shown()) {
        return 1;
    }
    // A plain loop: no dialog keyboard handling (Tab and Escape do nothing) and no accelerators.
    MSG message{};
    int got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? int(message.wParam) : 1;
}

void WEL_APPLICATION::process_pending_messages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the loop that is to end.
            PostQuitMessage(int(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    GdiFlush();
}
