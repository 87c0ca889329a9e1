#pragma once

class WEL_FRAME_WINDOW;

// The application: asks its subclass for the main window, shows it, and dispatches the window system's
// events until the main window is closed. While nothing happens it waits; it does no work of its own.
class WEL_APPLICATION {
public:
    WEL_APPLICATION() = default;
    WEL_APPLICATION(const WEL_APPLICATION&) = delete;
    WEL_APPLICATION& operator=(const WEL_APPLICATION&) = delete;
    virtual ~WEL_APPLICATION() = default;

    // The exit code: 0 once the main window is closed, non-zero when there is no display to show it on.
    int run();

    virtual WEL_FRAME_WINDOW& main_window() = 0;

    // Handles every event that is already waiting and returns, without waiting for more, once the window
    // system has carried out all the drawing that caused.
    static void process_pending_messages();
};
