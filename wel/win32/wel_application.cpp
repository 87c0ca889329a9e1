/*
 * Runs the program's message loop and supplies its process name. run() marks its window as the
 * main one before showing it, then pumps messages until the WM_QUIT that this window's destruction
 * posts. process_pending_messages() handles what is already queued without waiting for more.
 */
#include "wel/wel_application.h"

#include "wel/common/wel_report.h"
#include "wel/wel_frame_window.h"
#include "wel/win32/wel_native.h"

#include <string>

namespace {

std::string with_system_error(const std::string& what, DWORD error) {
    return error == 0 ? what : what + " (system error " + std::to_string(error) + ")";
}

} // namespace

int WEL_APPLICATION::run() {
    WEL_FRAME_WINDOW& window = main_window();
    window.native().main = true;
    window.show();
    if (!window.shown()) {
        failure_ = with_system_error("the window could not be made", GetLastError());
        return 1;
    }
    // A plain loop: no dialog keyboard handling (Tab and Escape do nothing) and no accelerators.
    MSG message{};
    // GetMessageW gives 0 for WM_QUIT but -1 on failure, so a plain truth test would keep looping
    // on an error.
    int got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (got < 0) {
        failure_ = with_system_error("no more messages could be read", GetLastError());
        return 1;
    }
    return int(message.wParam);
}

void WEL_APPLICATION::process_pending_messages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has already taken WM_QUIT off the queue; unless it is posted again, with its
        // exit code, run() would never see it.
        if (message.message == WM_QUIT) {
            // Left for the loop that is to end.
            PostQuitMessage(int(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // GDI batches drawing calls; flushing puts what was drawn on the screen now.
    GdiFlush();
}

const char* wel_report::process_name() noexcept {
    // The program file's name without its folder and extension, as Windows lists the process.
    try {
        static const std::string name = [] {
            std::wstring path(MAX_PATH, L'\0');
            path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
            // Without a separator, npos + 1 wraps to 0 and the name starts at the beginning. For
            // "C:\app\tool.exe", start is 7 and dot 11, which leaves "tool".
            const std::size_t start = path.find_last_of(L"\\/") + 1;
            const std::size_t dot = path.rfind(L'.');
            return wel_win32::utf8(path.substr(start, dot != std::wstring::npos && dot > start ? dot - start
                                                                                               : std::wstring::npos));
        }();
        return name.c_str();
    } catch (...) {
        return "program";
    }
}
