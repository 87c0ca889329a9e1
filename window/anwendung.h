#pragma once

#include "wel/wel_application.h"
#include "window/anwendungs_fenster.h"

#include <optional>

// The application object: creates the demonstration window on first request and keeps it for the whole
// run. Showing it and running the event loop are the platform's part.
class ANWENDUNG : public WEL_APPLICATION {
public:
    ANWENDUNG() : WEL_APPLICATION("plaudertor") {}

    ANWENDUNGS_FENSTER& hauptfenster();
    WEL_FRAME_WINDOW& main_window() override { return hauptfenster(); }

private:
    std::optional<ANWENDUNGS_FENSTER> hauptfenster_;
};
