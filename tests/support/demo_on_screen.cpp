/*
 * Drives the demonstration window with X input and handles the window's events in between, since
 * the window lives in this same process.
 */
#include "tests/support/demo_on_screen.h"

DEMO_ON_SCREEN::DEMO_ON_SCREEN() : input(screen, [this] { settle(); }) {}

void DEMO_ON_SCREEN::click(const WEL_CONTROL& control) {
    input.click(fenster.item(), control.x() + control.width() / 2, control.y() + control.height() / 2);
    settle();
}

bool DEMO_ON_SCREEN::replace_text(WEL_SINGLE_LINE_EDIT& edit, const std::string& text) {
    click(edit);
    input.select_all_and_delete();
    // Typing waits for the deletion, but goes ahead even if that timed out.
    const bool emptied = until([&] { return edit.text().empty(); });
    input.type(text);
    return emptied;
}
