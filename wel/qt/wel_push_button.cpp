#include "wel/wel_push_button.h"

#include "wel/qt/wel_native.h"

#include <QPushButton>

namespace {

// A button takes the focus when clicked, never by Tab, and sends one command per click.
class PUSH_BUTTON : public QPushButton {
public:
    PUSH_BUTTON() {
        setFocusPolicy(Qt::ClickFocus);
        setAutoDefault(false);
    }
};

} // namespace

WEL_PUSH_BUTTON::WEL_PUSH_BUTTON(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width,
                                 int height, int)
    : WEL_CONTROL(parent, native_control<PUSH_BUTTON>(parent, x, y, width, height), text) {
    QObject::connect(static_cast<QPushButton*>(native().widget.data()), &QPushButton::clicked,
                     [this] { notify(); });
}

void WEL_PUSH_BUTTON::click() {
    notify();
}
