// Starts the program, holds a short chat in it with real clicks and typing, and saves a picture of its
// window, frame included, for the README. Run by scripts/screenshot under a window manager, on a desktop
// scaled by SCALE (1 unless told).
// Usage: screenshot_driver PROGRAM OUTPUT.png [SCALE]

#include "tests/support/child_process.h"
#include "tests/support/demo_program.h"
#include "tests/support/panel_pixels.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"

#include <X11/keysym.h>

#include <cstdio>
#include <string>

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "screenshot_driver: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        return fail("usage: screenshot_driver PROGRAM OUTPUT.png [SCALE]");
    }
    const SCALED at{argc == 4 ? std::atof(argv[3]) : 1.0};
    if (!(at.factor > 0)) {
        return fail(std::string("not a scale factor: ") + argv[3]);
    }
    X_SCREEN screen;
    if (!screen.wait_for_window_manager()) {
        return fail("no window manager answers");
    }
    X_INPUT input(screen);
    DEMO_PROGRAM program(screen, argv[1], at);
    if (program.window() == 0) {
        return fail("the program's window never appeared");
    }
    if (!program.wait_for_start_picture()) {
        return fail("the status panel was never drawn");
    }

    const auto say = [&](int colleague, const std::string& text) {
        program.click(input, "edit_" + std::to_string(colleague));
        input.key(XK_Home);
        input.key(XK_End, {XK_Shift_L});
        input.key(XK_BackSpace);
        input.type(text);
        program.click(input, "senden_" + std::to_string(colleague) + "_button");
    };
    for (int colleague = 1; colleague <= 3; ++colleague) {
        program.click(input, "anmelden_" + std::to_string(colleague) + "_button");
    }
    say(1, "Hallo zusammen");
    say(2, "Grüße aus Köln");
    say(3, "Schön, dass ihr da seid!");
    say(1, "Bis später");
    // Something typed but not yet sent, as the picture of a chat in progress.
    program.click(input, "edit_2");
    input.key(XK_Home);
    input.key(XK_End, {XK_Shift_L});
    input.key(XK_BackSpace);
    input.type("Tschüss");
    if (!program.round_trip() || PANEL_PIXELS(program.grab(), at).summary() != "box Plaudertor 1 2 3") {
        return fail("the chat did not go as planned");
    }

    const X_SCREEN::GEOMETRY client = screen.client_geometry(program.window());
    const std::vector<long> frame = screen.frame_extents(program.window()); // left, right, top, bottom
    const std::string crop = std::to_string(client.width + frame[0] + frame[1]) + "x" +
                             std::to_string(client.height + frame[2] + frame[3]) + "+" +
                             std::to_string(client.x - frame[0]) + "+" + std::to_string(client.y - frame[2]);
    CHILD_PROCESS import({"import", "-window", "root", "-crop", crop, "+repage", argv[2]});
    if (import.wait_for_exit(60000) != 0) {
        return fail("could not save the picture: " + import.error_output());
    }
    std::printf("%s: %s\n", argv[2], crop.c_str());

    input.request_close(program.window());
    const std::optional<int> code = program.process().wait_for_exit(5000);
    return code == 0 ? 0 : fail("the program did not end cleanly after the close request");
}
