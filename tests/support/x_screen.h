#pragma once

#include "tests/support/x_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A test's own connection to the X server named by DISPLAY: finds windows and reads their pixels, as a
// screenshot tool would, without going through the program under test.
class X_SCREEN {
public:
    X_SCREEN();
    // NOLINTNEXTLINE(performance-trivially-destructible): the X11 side closes its connection here.
    ~X_SCREEN();
    X_SCREEN(const X_SCREEN&) = delete;
    X_SCREEN& operator=(const X_SCREEN&) = delete;

    // The first mapped top-level client window with this exact title, waiting up to timeout_ms for it.
    std::optional<unsigned long> find_window(const std::string& title, int timeout_ms = 5000);
    std::string title(unsigned long window);
    bool is_viewable(unsigned long window);

    struct GEOMETRY {
        int x, y, width, height;
    };
    GEOMETRY client_geometry(unsigned long window);
    // A property of 32-bit items (which Xlib hands over as longs); empty when it is not set.
    std::vector<long> cardinals(unsigned long window, const std::string& property);
    // WM_CLASS: the instance's name and the class's name.
    std::pair<std::string, std::string> window_class(unsigned long window);
    // The frame the window manager reports around the window (left, right, top, bottom); zeros without one.
    std::vector<long> frame_extents(unsigned long window);

    // Waits until a window manager answers a request for the frame it would put around a window: it may
    // announce itself some time before it starts serving requests. False if none answers in time.
    bool wait_for_window_manager(int timeout_ms = 20000);

    // The window's client area as it is on screen; with a rectangle, only that part of it, with (0, 0) at
    // the rectangle's corner. An empty picture when the window is gone or smaller than the rectangle.
    X_IMAGE grab(unsigned long window);
    X_IMAGE grab(unsigned long window, int x, int y, int width, int height);

    // Maps a plain window of this colour over part of `window`, as another program's window would cover it,
    // without asking any window manager; gives back the cover, for uncover.
    unsigned long cover(unsigned long window, int x, int y, int width, int height, RGB color);
    void uncover(unsigned long cover);

    unsigned long root() const;
    void* display() const { return display_; }

private:
    void* display_ = nullptr;
};
