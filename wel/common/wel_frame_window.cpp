/*
 * Keeps the list of children and supplies reactions that do nothing; paint reports what on_paint
 * throws and goes on.
 */
#include "wel/wel_frame_window.h"

#include "wel/common/wel_report.h"

#include <vector>

void WEL_FRAME_WINDOW::on_control_command(WEL_CONTROL&) {}

void WEL_FRAME_WINDOW::on_paint(WEL_PAINT_DC&, const WEL_RECT&) {}

void WEL_FRAME_WINDOW::paint(WEL_PAINT_DC& paint_dc, const WEL_RECT& invalid_rect) {
    wel_report::contained("window not painted", [&] { on_paint(paint_dc, invalid_rect); });
}

void WEL_FRAME_WINDOW::add_child(WEL_CONTROL& control) {
    // Only the address is kept, so the control must outlive its entry.
    children_.push_back(&control);
}

void WEL_FRAME_WINDOW::remove_child(WEL_CONTROL& control) {
    std::erase(children_, &control);
}
