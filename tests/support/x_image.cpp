/*
 * Answers questions about a picture held as one array of 0xRRGGBB words, row after row. Counting,
 * comparing and saving all read through pixel(), so its bounds check serves them too. A rectangle
 * may therefore reach outside the picture, where no place matches a real colour.
 */
#include "tests/support/x_image.h"

#include <cstdio>

std::string to_string(const RGB& color) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", color.r, color.g, color.b);
    return text;
}

RGB X_IMAGE::pixel(int x, int y) const {
    // A window read back while it is still being mapped, or already gone, gives a smaller picture or
    // none: a place outside the picture has no colour, so whoever waits for one keeps waiting.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return no_colour;
    }
    // In a picture 10 wide, (2, 1) is word 1 * 10 + 2 = 12; a word 0xFF8000 there gives (255, 128,
    // 0), and bits above the lowest 24 are ignored.
    const std::uint32_t value = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    return RGB{int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
}

int X_IMAGE::count(int x, int y, int w, int h, RGB color) const {
    int n = 0;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            n += pixel(column, row) == color ? 1 : 0;
        }
    }
    return n;
}

bool X_IMAGE::same_area(const X_IMAGE& other, int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) {
        return false;
    }
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            const RGB here = pixel(column, row);
            // Testing one side is enough: where only the other picture ends, its no_colour differs
            // from the real colour here.
            if (here == no_colour || !(here == other.pixel(column, row))) {
                return false;
            }
        }
    }
    return true;
}

bool X_IMAGE::save_ppm(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const RGB c = pixel(x, y);
            const unsigned char bytes[3] = {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                            static_cast<unsigned char>(c.b)};
            std::fwrite(bytes, 1, 3, file);
        }
    }
    // Closing writes out what is still buffered, so a failure of that last write gives false.
    return std::fclose(file) == 0;
}
