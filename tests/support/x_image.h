#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RGB {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const RGB&) const = default;
};

// What a picture gives for a place outside it.
inline constexpr RGB no_colour{-1, -1, -1};

std::string to_string(const RGB& color);

// A picture of a window's client area, read back from the X server.
class X_IMAGE {
public:
    X_IMAGE(int width, int height, std::vector<std::uint32_t> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // no_colour outside the picture.
    RGB pixel(int x, int y) const;
    // How many pixels of the rectangle [x, x + w) × [y, y + h) have exactly this colour.
    int count(int x, int y, int w, int h, RGB color) const;
    // Whether the rectangle [x, x + w) × [y, y + h) looks the same in both pictures. Never for an empty
    // rectangle or one that reaches outside either picture: two failed grabs are no proof of anything.
    bool same_area(const X_IMAGE& other, int x, int y, int w, int h) const;
    bool save_ppm(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
