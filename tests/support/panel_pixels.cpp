/*
 * Judges a picture of the window by counting pixels of exact colours in the status panel and puts
 * the verdict into one short text. summary() combines the checks of the outline, the caption and
 * the three colleagues' lines, while showing() builds the text expected for a given set of
 * logged-in colleagues. Tests compare the two as strings, so both must keep the same words, order
 * and spacing. Layout figures pass through at_ first, so the checks follow the desktop's scale.
 */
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

// Any number other than 1 or 2 gets the third colour; the colours must differ, because line()
// tells the colleagues apart by them alone.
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
    const int x = at_(left);
    const int y = at_(top);
    const int width = at_(right) - x;
    const int height = at_(bottom) - y;
    const int pen = at_.pen();
    const bool edges = image_.count(x, y, width, pen, black) == width * pen &&
                       image_.count(x, y + height - pen, width, pen, black) == width * pen &&
                       image_.count(x, y, pen, height, black) == height * pen &&
                       image_.count(x + width - pen, y, pen, height, black) == height * pen;
    // A ring one pixel wide around the box must be pure background, so a box drawn too large fails
    // as well. The top and bottom strips are two pixels wider than the box to take in the corners.
    const bool around = image_.count(x - 1, y - 1, width + 2, 1, background) == width + 2 &&
                        image_.count(x - 1, y + height, width + 2, 1, background) == width + 2 &&
                        image_.count(x - 1, y, 1, height, background) == height &&
                        image_.count(x + width, y, 1, height, background) == height;
    // Above the caption nothing is ever drawn: there the box must be filled white.
    const int above = at_(caption_y) - y - pen;
    const bool filled =
        image_.count(x + pen, y + pen, width - 2 * pen, above, white) == (width - 2 * pen) * above;
    return edges && around && filled;
}

bool PANEL_PIXELS::caption_drawn() const {
    const int x = at_(caption_x);
    // Stops short of the right edge's pen, whose black would otherwise pass for caption text.
    const int width = at_(right) - at_.pen() - x;
    const int height = at_(text_height);
    const int area = width * height;
    return image_.count(x, at_(caption_y), width, height, white) < area &&
           image_.count(x, at_(caption_y), width, height, black) > 0;
}

// Gives "-" for an absent line, the bare number for a proper one and the number with "?" for
// anything in between, so a failed comparison shows which line is wrong.
std::string PANEL_PIXELS::line(int colleague) const {
    const RGB colour = line_colour(colleague);
    const int pen = at_.pen();
    const int inner_left = at_(left) + pen;
    const int inner_top = at_(top) + pen;
    const int inner_width = at_(right) - at_(left) - 2 * pen;
    const int inner_height = at_(bottom) - at_(top) - 2 * pen;
    const int y = at_(line_y(colleague));
    const int band = at_(band_height);
    const int in_band = image_.count(at_(text_x), y, at_(400) - at_(text_x), at_(text_height), colour);
    const int in_panel = image_.count(inner_left, inner_top, inner_width, inner_height, colour);
    const int blank = image_.count(inner_left, y, inner_width, band, white);
    std::string number = std::to_string(colleague);
    // Lack of the colour is not enough: the band must also be white throughout, so leftovers in
    // another colour are noticed.
    if (in_panel == 0 && blank == inner_width * band) {
        return "-";
    }
    const int band_colour = image_.count(inner_left, y, inner_width, band, colour);
    // The colour must appear near the left end and nowhere outside the band. With 90 such pixels
    // in the band and 90 in the panel, colleague 2 reads "2"; with 95 in the panel, five are
    // astray and it reads "2?".
    if (in_band > 0 && band_colour == in_panel) {
        return number;
    }
    return number + "?";
}

// The order of the numbers passed in does not matter: {3, 1} gives "box Plaudertor 1 - 3", and an
// empty list gives "box Plaudertor - - -".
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
