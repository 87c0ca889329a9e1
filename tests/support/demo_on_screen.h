#pragma once

#include "tests/support/demo_window.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"

#include <functional>
#include <string>

// The demonstration window of the test's own process shown on the test's X server, with a person's
// hands on it: clicks on its controls and typing go through the server as real input, and the window's
// events are handled in this process while the test waits.
class DEMO_ON_SCREEN {
public:
    // `also_settle` runs whenever the window's events are handled, for a test that serves the server too.
    explicit DEMO_ON_SCREEN(std::function<void()> also_settle = {});
    DEMO_ON_SCREEN(const DEMO_ON_SCREEN&) = delete;
    DEMO_ON_SCREEN& operator=(const DEMO_ON_SCREEN&) = delete;

    // Whether the first picture appeared: the status panel with its caption and no colleague's line.
    bool started() const { return started_; }

    X_IMAGE grab() { return screen.grab(demo.fenster.item()); }
    // Handles the window's events until the condition holds; false if it did not within the timeout.
    bool until(const std::function<bool()>& condition, int timeout_ms = 5000);
    // Clicks the middle of a control and handles what follows.
    void click(const WEL_CONTROL& control);
    // Clicks into the field, selects all it holds, deletes it and types the text, as a person would.
    // False if the field was not emptied.
    bool replace_text(WEL_SINGLE_LINE_EDIT& edit, const std::string& text);

    DEMO_WINDOW demo;
    ANWENDUNGS_FENSTER& fenster = demo.fenster;
    X_SCREEN screen;
    X_INPUT input;

private:
    void settle();

    std::function<void()> also_settle_;
    bool started_ = false;
};
