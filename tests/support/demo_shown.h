#pragma once

#include "tests/support/demo_window.h"
#include "tests/support/x_screen.h"

#include <functional>

// The demonstration window of the test's own process shown on the test's screen, its pixels read back
// from there; its events are handled in this process while the test waits. Input from a person's hands
// is left to DEMO_ON_SCREEN.
class DEMO_SHOWN {
public:
    DEMO_SHOWN();
    DEMO_SHOWN(const DEMO_SHOWN&) = delete;
    DEMO_SHOWN& operator=(const DEMO_SHOWN&) = delete;

    // Whether the first picture appeared: the status panel with its caption and no colleague's line.
    bool started() const { return started_; }

    X_IMAGE grab() { return screen.grab(demo.fenster.item()); }
    // Handles the window's events until the condition holds; false if it did not within the timeout.
    bool until(const std::function<bool()>& condition, int timeout_ms = 5000);

    DEMO_WINDOW demo;
    ANWENDUNGS_FENSTER& fenster = demo.fenster;
    X_SCREEN screen;

protected:
    void settle();

private:
    bool started_ = false;
};
