#pragma once

#include "wel/wel_brush.h"
#include "wel/wel_rect.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class WEL_CONTROL;

// A square picture of `side` by `side` pixels, row by row, each as 8-bit red, green, blue and alpha.
struct WEL_ICON {
    int side = 0;
    std::span<const unsigned char> rgba;
};
class WEL_PAINT_DC;

// A top-level window with a title and a client area for child controls. It tells its subclass when the
// client area must be painted and when one of its controls sends a command; what to do then is theirs.
class WEL_FRAME_WINDOW {
public:
    // The window system's side of the window, defined by each backend.
    struct NATIVE;

    explicit WEL_FRAME_WINDOW(std::string_view title);
    WEL_FRAME_WINDOW(const WEL_FRAME_WINDOW&) = delete;
    WEL_FRAME_WINDOW& operator=(const WEL_FRAME_WINDOW&) = delete;
    virtual ~WEL_FRAME_WINDOW();

    // The outer size, frame and caption included; the client area is what the frame leaves of it. Sizes
    // and places are in logical pixels, which the layer multiplies by the desktop's scale factor.
    void resize(int width, int height);

    void show();
    void destroy();
    // Marks the whole client area as erased, as when the window is uncovered: the next handling of
    // pending messages repaints every control and calls on_paint.
    void invalidate();
    bool shown() const;

    std::string title() const;
    // The window system's identifier of the window, 0 while it is not on screen.
    std::uintptr_t item() const;
    int width() const { return width_; }
    int height() const { return height_; }
    int client_width() const;
    int client_height() const;

    // Every child control, in the order it was created.
    const std::vector<WEL_CONTROL*>& children() const { return children_; }

    // Called with the control that sent a command; may be called again while it runs.
    virtual void on_control_command(WEL_CONTROL& control);

    // Called whenever part of the client area has been erased to the class background; the context
    // draws in the erased part only.
    virtual void on_paint(WEL_PAINT_DC& paint_dc, const WEL_RECT& invalid_rect);

    virtual WEL_BRUSH class_background() const { return WEL_BRUSH::system_color(WEL_BRUSH::color_window); }
    // The name the window system files the program's windows under, so that a desktop finds their menu
    // entry and groups them; empty for the toolkit's own. Read when the window is first shown.
    virtual std::string class_name() const { return {}; }
    // The icon task bars and window switchers show; none by default. Read with class_name.
    virtual WEL_ICON class_icon() const { return {}; }

    // For the layer's own classes.
    NATIVE& native() { return *native_; }
    const NATIVE& native() const { return *native_; }
    // Hands a paint request to on_paint; a failure inside it ends there, so that it never unwinds through
    // the event loop.
    void paint(WEL_PAINT_DC& paint_dc, const WEL_RECT& invalid_rect);
    void add_child(WEL_CONTROL& control);
    void remove_child(WEL_CONTROL& control);

private:
    std::unique_ptr<NATIVE> native_;
    std::vector<WEL_CONTROL*> children_;
    int width_ = 0;
    int height_ = 0;
};
