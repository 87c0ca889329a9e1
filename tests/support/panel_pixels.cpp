#include "tests/support/panel_pixels.h"

#include <algorithm>

namespace {

const RGB black{0, 0, 0};
const RGB white{255, 255, 255};
const RGB background{200, 200, 200};

// Each line may colour its own 20 rows and nothing else; its text is drawn near its left end.
constexpr int band_height = 20;
constexpr int text_height = 14;

} // namespace

RGB PANEL_PIXELS::line_colour(int colleague) {
    switch (colleague) {
    case 1:
        return RGB{255, 100, 200};
    case 2:
        return RGB{200, 200, 255};
    default:
        return RGB{180, 255, 170};
    }
}

bool PANEL_PIXELS::outline_intact() const {
    const int width = right - left;
    const int height = bottom - top;
    const bool edges = image_.count(left, top, width, 1, black) == width &&
                       image_.count(left, bottom - 1, width, 1, black) == width &&
                       image_.count(left, top, 1, height, black) == height &&
                       image_.count(right - 1, top, 1, height, black) == height;
    const bool around = image_.count(left - 1, top - 1, width + 2, 1, background) == width + 2 &&
                        image_.count(left - 1, bottom, width + 2, 1, background) == width + 2 &&
                        image_.count(left - 1, top, 1, height, background) == height &&
                        image_.count(right, top, 1, height, background) == height;
    // Above the caption nothing is ever drawn: there the box must be filled white.
    const bool filled = image_.count(left + 1, top + 1, width - 2, 6, white) == (width - 2) * 6;
    return edges && around && filled;
}

bool PANEL_PIXELS::caption_drawn() const {
    const int width = right - 1 - caption_x;
    return image_.count(caption_x, caption_y, width, text_height, white) < width * text_height &&
           image_.count(caption_x, caption_y, width, text_height, black) > 0;
}

std::string PANEL_PIXELS::line(int colleague) const {
    const RGB colour = line_colour(colleague);
    const int inner_left = left + 1;
    const int inner_width = right - left - 2;
    const int y = line_y(colleague);
    const int in_band = image_.count(text_x, y, 400 - text_x, text_height, colour);
    const int in_panel = image_.count(inner_left, top + 1, inner_width, bottom - top - 2, colour);
    const int blank = image_.count(inner_left, y, inner_width, band_height, white);
    const std::string number = std::to_string(colleague);
    if (in_panel == 0 && blank == inner_width * band_height) {
        return "-";
    }
    const int band_colour = image_.count(inner_left, y, inner_width, band_height, colour);
    if (in_band > 0 && band_colour == in_panel) {
        return number;
    }
    return number + "?";
}

std::string PANEL_PIXELS::showing(const std::vector<int>& logged_in) {
    std::string text = "box Plaudertor";
    for (int colleague = 1; colleague <= 3; ++colleague) {
        const bool shown = std::find(logged_in.begin(), logged_in.end(), colleague) != logged_in.end();
        text += shown ? " " + std::to_string(colleague) : std::string(" -");
    }
    return text;
}

std::string PANEL_PIXELS::summary() const {
    std::string text = outline_intact() ? "box" : "no box";
    text += caption_drawn() ? " Plaudertor" : " no caption";
    for (int colleague = 1; colleague <= 3; ++colleague) {
        text += " " + line(colleague);
    }
    return text;
}
