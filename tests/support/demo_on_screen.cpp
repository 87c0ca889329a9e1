#include "tests/support/demo_on_screen.h"

#include "tests/support/panel_pixels.h"
#include "wel/wel_application.h"

DEMO_ON_SCREEN::DEMO_ON_SCREEN(std::function<void()> also_settle)
    : input(screen, [this] { settle(); }), also_settle_(std::move(also_settle)) {
    fenster.show();
    // Mapping and the first repaint arrive as events of their own.
    started_ = until([this] { return PANEL_PIXELS(grab()).summary() == PANEL_PIXELS::showing({}); }, 10000);
}

void DEMO_ON_SCREEN::settle() {
    WEL_APPLICATION::process_pending_messages();
    if (also_settle_) {
        also_settle_();
    }
}

bool DEMO_ON_SCREEN::until(const std::function<bool()>& condition, int timeout_ms) {
    return input.until(condition, timeout_ms);
}

void DEMO_ON_SCREEN::click(const WEL_CONTROL& control) {
    input.click(fenster.item(), control.x() + control.width() / 2, control.y() + control.height() / 2);
    settle();
}

bool DEMO_ON_SCREEN::replace_text(WEL_SINGLE_LINE_EDIT& edit, const std::string& text) {
    click(edit);
    input.select_all_and_delete();
    const bool emptied = until([&] { return edit.text().empty(); });
    input.type(text);
    return emptied;
}
