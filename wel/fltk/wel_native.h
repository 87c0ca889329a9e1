#pragma once

// The toolkit's side of the layer's objects, which the public headers keep opaque. Only the FLTK
// backend includes this.

#include "wel/fltk/wel_platform.h"
#include "wel/fltk/wel_scale.h"
#include "wel/wel_control.h"
#include "wel/wel_dc.h"
#include "wel/wel_frame_window.h"

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <memory>

struct WEL_CONTROL::NATIVE {
    std::unique_ptr<Fl_Widget> widget;
};

struct WEL_FRAME_WINDOW::NATIVE {
    std::unique_ptr<Fl_Window> widget;
    // Read when the window is built; its controls and its drawing take it from here.
    WEL_SCALE scale;
    // The frame's widths, asked of the window manager early so that show() finds the answer waiting.
    wel_platform::FRAME_REQUEST frame_request;
};

// The toolkit draws through one current context, so a context of ours needs nothing of its own but the
// scale of the window it draws on.
struct WEL_DC::NATIVE {
    WEL_SCALE scale;
};

// A control's native side: the toolkit widget, built by `WIDGET(x, y, width, height, extra...)` at the
// screen's place of the logical rectangle the window gave.
template <class WIDGET, class... EXTRA>
std::unique_ptr<WEL_CONTROL::NATIVE> native_control(const WEL_FRAME_WINDOW& parent, int x, int y, int width,
                                                    int height, EXTRA&&... extra) {
    const WEL_SCALE& scale = parent.native().scale;
    return std::make_unique<WEL_CONTROL::NATIVE>(WEL_CONTROL::NATIVE{std::make_unique<WIDGET>(
        scale(x), scale(y), scale(width), scale(height), std::forward<EXTRA>(extra)...)});
}
