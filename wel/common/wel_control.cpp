/*
 * Passes a control's command to its parent window, containing what the reaction throws.
 */
#include "wel/wel_control.h"

#include "wel/common/wel_report.h"
#include "wel/wel_frame_window.h"

void WEL_CONTROL::notify() {
    wel_report::contained("command not carried out", [this] { parent_.on_control_command(*this); });
}
