#include "wel/wel_control.h"

#include "wel/wel_frame_window.h"
#include "wel/win32/wel_native.h"

#include <algorithm>
#include <cstdio>
#include <exception>

WEL_CONTROL::WEL_CONTROL(WEL_FRAME_WINDOW& parent, std::unique_ptr<NATIVE> native, std::string_view text)
    : parent_(parent), native_(std::move(native)) {
    native_->text = std::string(text);
    WEL_FRAME_WINDOW::NATIVE& frame = parent_.native();
    if (frame.window != nullptr) {
        native_->create(frame.window, frame.font);
    }
    frame.controls.push_back(this);
    parent_.add_child(*this);
}

WEL_CONTROL::~WEL_CONTROL() {
    WEL_FRAME_WINDOW::NATIVE& frame = parent_.native();
    frame.controls.erase(std::remove(frame.controls.begin(), frame.controls.end(), this), frame.controls.end());
    if (native_->window != nullptr) {
        // A control goes with the window object it is a member of, whose own members may be gone already:
        // what its going causes (commands from the dying control, focus moving on) must not reach it.
        ++frame.muted;
        DestroyWindow(native_->window);
        native_->window = nullptr;
        --frame.muted;
    }
}

namespace {

// The control's place in its frame's client area, as the system has it now.
RECT place(const WEL_CONTROL::NATIVE& native) {
    if (native.window == nullptr) {
        return native.place;
    }
    RECT r{};
    GetWindowRect(native.window, &r);
    MapWindowPoints(nullptr, GetParent(native.window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

int WEL_CONTROL::x() const {
    return int(place(*native_).left);
}

int WEL_CONTROL::y() const {
    return int(place(*native_).top);
}

int WEL_CONTROL::width() const {
    const RECT r = place(*native_);
    return int(r.right - r.left);
}

int WEL_CONTROL::height() const {
    const RECT r = place(*native_);
    return int(r.bottom - r.top);
}

std::string WEL_CONTROL::text() const {
    return native_->window != nullptr ? wel_win32::utf8(wel_win32::window_text(native_->window))
                                      : native_->text;
}

void WEL_CONTROL::notify() {
    try {
        parent_.on_control_command(*this);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "plaudertor: command not carried out: %s\n", failure.what());
    }
}
