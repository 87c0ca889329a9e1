#include "wel/wel_push_button.h"

#include "wel/wel_frame_window.h"
#include "wel/win32/wel_native.h"

namespace {

// Only a click is a command: a button's other notifications (and any code another process sends in its
// name) are not.
struct BUTTON_NATIVE : WEL_CONTROL::NATIVE {
    BUTTON_NATIVE(int x, int y, int width, int height, int identifier)
        : NATIVE(L"BUTTON", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON, 0, x, y, width,
                 height, identifier) {}

    void command(WEL_CONTROL& control, unsigned code) override {
        if (code == BN_CLICKED) {
            control.notify();
        }
    }
};

} // namespace

WEL_PUSH_BUTTON::WEL_PUSH_BUTTON(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width,
                                 int height, int id)
    : WEL_CONTROL(parent, std::make_unique<BUTTON_NATIVE>(x, y, width, height, id), text) {}

void WEL_PUSH_BUTTON::click() {
    const HWND button = native().window;
    if (button == nullptr) {
        notify();
        return;
    }
    // The command a click sends, the same way: through the frame, with the button's window as its source.
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}
