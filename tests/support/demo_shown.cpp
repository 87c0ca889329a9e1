#include "tests/support/demo_shown.h"

#include "tests/support/panel_pixels.h"
#include "tests/support/settle_until.h"
#include "wel/wel_application.h"

DEMO_SHOWN::DEMO_SHOWN() {
    fenster.show();
    // Mapping and the first repaint arrive as events of their own.
    started_ = until([this] { return PANEL_PIXELS(grab()).summary() == PANEL_PIXELS::showing({}); }, 10000);
}

void DEMO_SHOWN::settle() {
    WEL_APPLICATION::process_pending_messages();
}

bool DEMO_SHOWN::until(const std::function<bool()>& condition, int timeout_ms) {
    return settle_until([this] { settle(); }, condition, timeout_ms);
}
