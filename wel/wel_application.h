#pragma once

#include <string>
#include <string_view>

class WEL_FRAME_WINDOW;

// The application: asks its subclass for the main window, shows it, and dispatches the window system's
// events until the main window is closed. While nothing happens it waits; it does no work of its own. It
// names the program, and every line the program or its layer says to the person starts with that name;
// what to do about a program that could not start is left to its caller.
class WEL_APPLICATION {
public:
    explicit WEL_APPLICATION(std::string_view name);
    WEL_APPLICATION(const WEL_APPLICATION&) = delete;
    WEL_APPLICATION& operator=(const WEL_APPLICATION&) = delete;
    virtual ~WEL_APPLICATION();

    // The exit code: 0 once the main window is closed; 1 when the program could not start (no display to
    // show the window on, no window made), and then failure() says why. It says nothing itself.
    int run();
    // Why run() gave up, as one line for say(); empty while it has not.
    const std::string& failure() const { return failure_; }

    const std::string& name() const { return name_; }

    virtual WEL_FRAME_WINDOW& main_window() = 0;

    // Handles every event that is already waiting and returns, without waiting for more, once the window
    // system has carried out all the drawing that caused.
    static void process_pending_messages();

    // Says one line on standard error, after the program's name: the application's, or while there is
    // none, the process's own. The one way the program and the layer tell the person what went wrong; it
    // may be called from any thread and never throws.
    static void say(std::string_view line) noexcept;

private:
    std::string name_;
    std::string failure_;
};
