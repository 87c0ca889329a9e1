#pragma once

#include "tests/support/scaled.h"
#include "tests/support/x_image.h"

#include <string>
#include <vector>

// What the mediator's status panel shows, read from a picture of the main window's client area and told in
// a few words: "box Plaudertor 1 - 3" is the intact white box with its caption and the lines of colleagues
// 1 and 3, with the gap of colleague 2 blank. On a scaled desktop every place is the logical one scaled.
class PANEL_PIXELS {
public:
    explicit PANEL_PIXELS(const X_IMAGE& image, SCALED at = {}) : image_(image), at_(at) {}

    // "box" or "no box", "Plaudertor" or "no caption", then per colleague its number while its line is
    // shown, "-" while its gap is blank, and the number with "?" for anything else (colour in the wrong
    // place, ink without colour).
    std::string summary() const;
    // The summary of an intact panel that shows exactly these colleagues' lines.
    static std::string showing(const std::vector<int>& logged_in);

    // The panel's rectangle, right and bottom edge excluded, in logical pixels.
    static constexpr int left = 290;
    static constexpr int top = 15;
    static constexpr int right = 410;
    static constexpr int bottom = 110;

    // Where the caption and the colleagues' lines begin.
    static constexpr int caption_x = 315;
    static constexpr int caption_y = 22;
    static constexpr int text_x = 305;

    static RGB line_colour(int colleague);
    static int line_y(int colleague) { return 25 + 20 * colleague; }

private:
    bool outline_intact() const;
    bool caption_drawn() const;
    std::string line(int colleague) const;

    const X_IMAGE& image_;
    SCALED at_;
};
