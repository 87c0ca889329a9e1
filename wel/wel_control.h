#pragma once

#include <memory>
#include <string>
#include <string_view>

class WEL_FRAME_WINDOW;

// A child control of a frame window, at a fixed place in its client area. It reports every command it
// sends (a click, a change, a focus change) to its window's control-command hook, with itself, and
// leaves the reaction to the window.
class WEL_CONTROL {
public:
    // The window system's side of the control, defined by each backend.
    struct NATIVE;

    WEL_CONTROL(const WEL_CONTROL&) = delete;
    WEL_CONTROL& operator=(const WEL_CONTROL&) = delete;
    virtual ~WEL_CONTROL();

    WEL_FRAME_WINDOW& parent() const { return parent_; }
    // The place in the window's logical pixels, as the window gave it (a list box's height as trimmed),
    // whatever the desktop's scale makes of it on screen.
    int x() const;
    int y() const;
    int width() const;
    int height() const;

    // The control's window text: a caption, or the contents of an edit field.
    virtual std::string text() const;

    // Hands the command to the window; a failure inside the window's reaction ends there, so that it
    // never unwinds through the event loop.
    void notify();

    // For the layer's own classes.
    NATIVE& native() { return *native_; }
    const NATIVE& native() const { return *native_; }

protected:
    WEL_CONTROL(WEL_FRAME_WINDOW& parent, std::unique_ptr<NATIVE> native, std::string_view text = {});

private:
    WEL_FRAME_WINDOW& parent_;
    std::unique_ptr<NATIVE> native_;
};
