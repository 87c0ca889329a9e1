#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RGB {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const RGB&) const = default;
};

std::string to_string(const RGB& color);

// A picture of a window's client area, read back from the X server.
class X_IMAGE {
public:
    X_IMAGE(int width, int height, std::vector<std::uint32_t> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    RGB pixel(int x, int y) const;
    // How many pixels of the rectangle [x, x + w) × [y, y + h) have exactly this colour.
    int count(int x, int y, int w, int h, RGB color) const;
    // Whether the rectangle [x, x + w) × [y, y + h) looks the same in both pictures.
    bool same_area(const X_IMAGE& other, int x, int y, int w, int h) const;
    bool save_ppm(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

// A test's own connection to the X server named by DISPLAY: finds windows and reads their pixels, as a
// screenshot tool would, without going through the program under test.
class X_SCREEN {
public:
    X_SCREEN();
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
    // The frame the window manager reports around the window (left, right, top, bottom); zeros without one.
    std::vector<long> frame_extents(unsigned long window);

    // Waits until a window manager answers a request for the frame it would put around a window: it may
    // announce itself some time before it starts serving requests. False if none answers in time.
    bool wait_for_window_manager(int timeout_ms = 20000);

    X_IMAGE grab(unsigned long window);

    // Maps a plain window of this colour over part of `window`, as another program's window would cover it,
    // without asking any window manager; gives back the cover, for uncover.
    unsigned long cover(unsigned long window, int x, int y, int width, int height, RGB color);
    void uncover(unsigned long cover);

    unsigned long root() const;
    void* display() const { return display_; }

private:
    void* display_;
};
