/*
 * Holds one colour as a small value that is cheap to copy and compares equal when all three parts
 * match.
 */
#pragma once

#include <cstdint>

// A 24-bit colour value, packed as red | green << 8 | blue << 16.
class WEL_COLOR_REF {
public:
    WEL_COLOR_REF() = default;
    WEL_COLOR_REF(int red, int green, int blue) { set_rgb(red, green, blue); }

    void set_rgb(int red, int green, int blue) {
        // Only the low eight bits of each part are kept: (255, 128, 0) packs to 0x0080FF, and a
        // part of 256 becomes 0.
        item_ =
            std::uint32_t(red & 0xFF) | std::uint32_t(green & 0xFF) << 8 | std::uint32_t(blue & 0xFF) << 16;
    }

    int red() const { return int(item_ & 0xFF); }
    int green() const { return int(item_ >> 8 & 0xFF); }
    int blue() const { return int(item_ >> 16 & 0xFF); }
    std::uint32_t item() const { return item_; }

    bool operator==(const WEL_COLOR_REF&) const = default;

private:
    std::uint32_t item_ = 0;
};
