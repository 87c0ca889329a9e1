#pragma once

#include "tests/support/child_process.h"
#include "tests/support/scaled.h"
#include "tests/support/x_screen.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class X_INPUT;

// The demonstration started from its built binary on the test's X server, its window found once it is on
// screen, driven by the names of the window's layout. On a scaled desktop (`at`, set up by the test through
// the X resources or `extra_env`) it finds every place of the layout at its scaled position. Run under a
// tool (`tool`: its command words, such as valgrind's), the binary is given a minute to show its window.
class DEMO_PROGRAM {
public:
    DEMO_PROGRAM(X_SCREEN& screen, const std::string& binary, SCALED at = {},
                 const std::vector<std::string>& extra_env = {}, const std::vector<std::string>& tool = {});

    CHILD_PROCESS& process() { return process_; }
    // 0 when the window never appeared.
    unsigned long window() const { return window_; }

    X_IMAGE grab() { return screen_.grab(window_); }

    // Clicks the middle of a control of the layout ("anmelden_1_button", "edit_2", ...).
    void click(X_INPUT& input, std::string_view item);

    // Returns once the program has handled every event the server sent it so far, and painted what
    // follows from them: part of the status panel is covered and uncovered, and only the program can paint
    // it white again. False if it did not within the timeout.
    bool round_trip(int timeout_ms = 10000);

    // Waits for the first picture: the status panel with its caption and no colleague's line. False if it
    // did not appear within the timeout (a minute under a tool).
    bool wait_for_start_picture();

    // Grabs the window until the condition holds; false if it did not within the timeout.
    bool wait_for(const std::function<bool(const X_IMAGE&)>& condition, int timeout_ms = 10000);

private:
    bool spot_repainted(int timeout_ms);

    X_SCREEN& screen_;
    SCALED at_;
    CHILD_PROCESS process_;
    int start_ms_;
    unsigned long window_ = 0;
};
