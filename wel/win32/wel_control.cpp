#include "wel/wel_control.h"

#include "wel/common/wel_scaling.h"
#include "wel/wel_frame_window.h"
#include "wel/win32/wel_native.h"

#include <algorithm>

WEL_CONTROL::WEL_CONTROL(WEL_FRAME_WINDOW& parent, std::unique_ptr<NATIVE> native, std::string_view text)
    : parent_(parent), native_(std::move(native)) {
    native_->text = std::string(text);
    WEL_FRAME_WINDOW::NATIVE& frame = parent_.native();
    if (frame.window != nullptr) {
        native_->create(frame);
    }
    frame.controls.push_back(this);
    parent_.add_child(*this);
}

WEL_CONTROL::~WEL_CONTROL() {
    if (native_->orphaned) {
        return;
    }
    parent_.remove_child(*this);
    WEL_FRAME_WINDOW::NATIVE& frame = parent_.native();
    frame.controls.erase(std::remove(frame.controls.begin(), frame.controls.end(), this),
                         frame.controls.end());
    if (native_->window != nullptr) {
        // A control goes with the window object it is a member of, whose own members may be gone already:
        // what its going causes (commands from the dying control, focus moving on) must not reach it.
        ++frame.muted;
        DestroyWindow(native_->window);
        native_->window = nullptr;
        --frame.muted;
    }
}

// The place is the logical one the control was given, which no scale changes; only a list box's height
// is what the system made of it, trimmed to whole lines.
int WEL_CONTROL::x() const {
    return int(native_->place.left);
}

int WEL_CONTROL::y() const {
    return int(native_->place.top);
}

int WEL_CONTROL::width() const {
    return int(native_->place.right - native_->place.left);
}

int WEL_CONTROL::height() const {
    const int given = int(native_->place.bottom - native_->place.top);
    if (native_->window == nullptr) {
        return given;
    }
    RECT r{};
    GetWindowRect(native_->window, &r);
    const double factor = parent_.native().factor();
    return std::min(given, wel_scaling::logical(int(r.bottom - r.top), factor));
}

std::string WEL_CONTROL::text() const {
    return native_->window != nullptr ? wel_win32::utf8(wel_win32::window_text(native_->window))
                                      : native_->text;
}
