#include "tests/support/demo_program.h"

#include "tests/support/panel_pixels.h"
#include "tests/support/settle_until.h"
#include "tests/support/x_input.h"
#include "window/layout.h"

#include <stdexcept>

namespace {

// The top of the status panel's white box, just inside its edge and above its caption: the server fills an
// uncovered part of the window with the grey background by itself, only the program paints this white again.
struct SPOT {
    int x, y, width, height;
};

SPOT spot(SCALED at) {
    return SPOT{at(292), at(PANEL_PIXELS::top) + at.pen(), at(20), at(5)};
}

const RGB white{255, 255, 255};

std::vector<std::string> command(const std::vector<std::string>& tool, const std::string& binary) {
    std::vector<std::string> words = tool;
    words.push_back(binary);
    return words;
}

} // namespace

DEMO_PROGRAM::DEMO_PROGRAM(X_SCREEN& screen, const std::string& binary, SCALED at,
                           const std::vector<std::string>& extra_env, const std::vector<std::string>& tool)
    : screen_(screen), at_(at), process_(command(tool, binary), extra_env),
      start_ms_(tool.empty() ? 20000 : 60000) {
    window_ = screen_.find_window(std::string(FENSTER_TITEL), start_ms_).value_or(0);
}

void DEMO_PROGRAM::click(X_INPUT& input, std::string_view item) {
    const std::size_t index = finde_zeile(item);
    if (index == LAYOUT.size()) {
        throw std::invalid_argument("no such item in the layout: " + std::string(item));
    }
    const LAYOUT_ZEILE& z = LAYOUT[index];
    input.click(window_, at_.middle(z.x, z.breite), at_.middle(z.y, z.hoehe));
}

bool DEMO_PROGRAM::wait_for(const std::function<bool(const X_IMAGE&)>& condition, int timeout_ms) {
    // A whole window a picture: read back less often than a spot.
    return settle_until({}, [&] { return condition(grab()); }, timeout_ms, 10);
}

bool DEMO_PROGRAM::round_trip(int timeout_ms) {
    // A click on a log-in or log-out button paints the panel at once, while the lists it changed are painted
    // only once the program is back in its event loop. Handled late, such a click whitens the spot itself;
    // the second round starts after it, so its spot is painted only with everything before it.
    return spot_repainted(timeout_ms) && spot_repainted(timeout_ms);
}

bool DEMO_PROGRAM::spot_repainted(int timeout_ms) {
    const SPOT s = spot(at_);
    screen_.uncover(screen_.cover(window_, s.x, s.y, s.width, s.height, RGB{1, 2, 3}));
    // Only the spot is read back: every click waits here, and a scaled window is megabytes a picture.
    return settle_until({}, [&] {
        return screen_.grab(window_, s.x, s.y, s.width, s.height).count(0, 0, s.width, s.height, white) ==
               s.width * s.height;
    }, timeout_ms);
}

bool DEMO_PROGRAM::wait_for_start_picture() {
    return wait_for([this](const X_IMAGE& image) {
        return PANEL_PIXELS(image, at_).summary() == PANEL_PIXELS::showing({});
    }, start_ms_ / 2);
}
