#pragma once

// The toolkit's side of the layer's objects, which the public headers keep opaque. Only the FLTK
// backend includes this.

#include "wel/fltk/wel_platform.h"
#include "wel/wel_control.h"
#include "wel/wel_dc.h"
#include "wel/wel_frame_window.h"

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <memory>

struct WEL_CONTROL::NATIVE {
    std::unique_ptr<Fl_Widget> widget;
};

// A control's native side around the toolkit widget that shows it.
inline std::unique_ptr<WEL_CONTROL::NATIVE> native_control(std::unique_ptr<Fl_Widget> widget) {
    return std::make_unique<WEL_CONTROL::NATIVE>(WEL_CONTROL::NATIVE{std::move(widget)});
}

struct WEL_FRAME_WINDOW::NATIVE {
    std::unique_ptr<Fl_Window> widget;
    // The frame's widths, asked of the window manager early so that show() finds the answer waiting.
    wel_platform::FRAME_REQUEST frame_request;
};

// The toolkit draws through one current context, so a context of ours needs nothing of its own.
struct WEL_DC::NATIVE {};
