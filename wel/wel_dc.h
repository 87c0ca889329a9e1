#pragma once

#include "wel/wel_color_ref.h"

#include <memory>
#include <string_view>

// A device context: draws rectangles and texts on a window in the window system's default font. Every
// context starts with a one-pixel black pen, a white brush, black text on an opaque white background,
// and texts aligned at their top left corner. Places are in the window's logical pixels, which the layer
// scales with the desktop, pen and font included. Where it may draw, and when, is left to subclasses.
class WEL_DC {
public:
    // The window system's drawing state, defined by each backend.
    struct NATIVE;

    WEL_DC(const WEL_DC&) = delete;
    WEL_DC& operator=(const WEL_DC&) = delete;
    virtual ~WEL_DC();

    // Outlined with the pen, filled with the brush; the right and bottom edge lie outside.
    // Virtual so that a test can record what a window draws without reading pixels.
    virtual void rectangle(int left, int top, int right, int bottom);
    virtual void text_out(int x, int y, std::string_view text);
    virtual void set_background_color(const WEL_COLOR_REF& color);

    WEL_COLOR_REF background_color() const { return background_; }
    bool exists() const { return exists_; }

    // For the layer's own classes.
    NATIVE& native() { return *native_; }
    const NATIVE& native() const { return *native_; }

protected:
    WEL_DC();
    void set_exists(bool exists);

private:
    std::unique_ptr<NATIVE> native_;
    WEL_COLOR_REF background_{255, 255, 255};
    bool exists_ = false;
};
