// The built program on a desktop with a scale factor, from the X resources (Xft.dpi) or from
// QT_SCALE_FACTOR: the whole window is its 96-DPI layout times the factor, still works by mouse and
// repaints itself.

#include "tests/support/demo_program.h"
#include "tests/support/panel_pixels.h"
#include "tests/support/scaled.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const RGB background{200, 200, 200};
const RGB white{255, 255, 255};

struct SCALE_CASE {
    const char* name;
    const char* xft_dpi; // the desktop's resource, or none
    const char* forced;  // QT_SCALE_FACTOR, or unset
    double factor;       // what the window must be scaled by
};

// clang-format off
const SCALE_CASE scale_cases[] = {
    {"none",                     nullptr, nullptr, 1.0},
    {"xft_144",                  "144",   nullptr, 1.5},
    {"xft_192",                  "192",   nullptr, 2.0},
    {"forced_2",                 nullptr, "2",     2.0},
    {"forced_2_over_xft_144",    "144",   "2",     2.0},
    {"forced_0_ignored",         "144",   "0",     1.5},
};
// clang-format on

// The root window's resource database, as `xrdb -merge` leaves it, for as long as the test runs; programs
// read it when they connect.
class DESKTOP_RESOURCES {
public:
    DESKTOP_RESOURCES(X_SCREEN& screen, const char* xft_dpi)
        : display_(static_cast<Display*>(screen.display())) {
        if (xft_dpi != nullptr) {
            const std::string resources = std::string("Xft.antialias:\t1\nXft.dpi:\t") + xft_dpi + "\n";
            XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                            int(resources.size()));
        } else {
            XDeleteProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER);
        }
        XSync(display_, False);
    }
    ~DESKTOP_RESOURCES() {
        XDeleteProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER);
        XSync(display_, False);
    }
    DESKTOP_RESOURCES(const DESKTOP_RESOURCES&) = delete;
    DESKTOP_RESOURCES& operator=(const DESKTOP_RESOURCES&) = delete;

private:
    Display* display_;
};

std::vector<std::string> environment(const SCALE_CASE& c) {
    if (c.forced == nullptr) {
        return {};
    }
    return {std::string("QT_SCALE_FACTOR=") + c.forced};
}

bool dark(RGB colour) {
    return colour.r < 64 && colour.g < 64 && colour.b < 64;
}

struct BOX {
    int left, top, right, bottom; // right and bottom excluded; empty when nothing was found
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Where dark ink lies inside the rectangle.
BOX ink(const X_IMAGE& image, int x, int y, int width, int height) {
    BOX box{x + width, y + height, x, y};
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if (dark(image.pixel(column, row))) {
                box = BOX{std::min(box.left, column), std::min(box.top, row), std::max(box.right, column + 1),
                          std::max(box.bottom, row + 1)};
            }
        }
    }
    return box;
}

class ScaleTest : public ::testing::TestWithParam<SCALE_CASE> {
protected:
    X_SCREEN screen;
    DESKTOP_RESOURCES resources{screen, GetParam().xft_dpi};
    X_INPUT input{screen};
    SCALED at{GetParam().factor};
    DEMO_PROGRAM program{screen, PLAUDERTOR_BINARY, at, environment(GetParam())};
};

TEST_P(ScaleTest, TheWholeWindowIsItsLayoutTimesTheFactorAndWorksByMouse) {
    const double s = at.factor;
    const int pen = at.pen();
    ASSERT_NE(program.window(), 0u) << "the window never appeared";
    const X_SCREEN::GEOMETRY geometry = screen.client_geometry(program.window());
    EXPECT_EQ(geometry.width, at(705)) << "no window manager: no frame";
    EXPECT_EQ(geometry.height, at(420));
    ASSERT_TRUE(program.wait_for_start_picture()) << PANEL_PIXELS(program.grab(), at).summary();

    X_IMAGE image = program.grab();
    for (const auto& [x, y] :
         {std::pair{0, 0}, {704, 0}, {0, 419}, {704, 419}, {250, 120}, {450, 130}, {700, 260}}) {
        EXPECT_EQ(image.pixel(at(x), at(y)), background) << "at logical (" << x << ", " << y << ")";
    }

    // The caption of "Kollege 1" is 52 x 13 pixels of ink at 96 DPI, 2 pixels right of the frame's corner.
    const BOX caption = ink(image, at(12), at(150), at(100), at(20));
    EXPECT_NEAR(caption.width(), 52 * s, 3 * s) << "caption ink from x " << caption.left;
    EXPECT_NEAR(caption.height(), 13 * s, 2 * s);
    EXPECT_NEAR(caption.left, at(12), 2 * s);

    for (const char* button : {"anmelden_1_button", "anmelden_3_button"}) {
        program.click(input, button);
    }
    ASSERT_TRUE(program.wait_for([this](const X_IMAGE& shown) {
        return PANEL_PIXELS(shown, at).summary() == "box Plaudertor 1 - 3";
    })) << "after clicking the scaled buttons: "
        << PANEL_PIXELS(program.grab(), at).summary();

    // Colleague 1's list holds both greetings. Its first line, selected and then left for the edit field,
    // shows a line's pitch as a band of the selection's colour.
    const int list_x = at(30);
    const int list_y = at(270);
    const int list_width = at(180);
    const int probe_x = list_x + at(150);
    input.click(program.window(), probe_x, list_y + pen + 1);
    program.click(input, "edit_1");
    ASSERT_TRUE(program.round_trip());
    image = program.grab();
    const RGB selection = image.pixel(probe_x, list_y + pen + 1);
    ASSERT_NE(selection, white) << "the first line is not selected";
    const int pitch = image.count(probe_x, list_y, 1, at(100), selection);
    EXPECT_GE(pitch, 14 * s) << "the line's font did not grow";
    EXPECT_LE(pitch, 17 * s);

    const BOX list = ink(image, probe_x, list_y, 1, at(100) + pitch);
    EXPECT_EQ(list.top, list_y);
    const int height = list.bottom - list_y;
    EXPECT_LE(height, at(100));
    EXPECT_GT(height + pitch, at(100));
    // Whole lines and two borders of one logical pixel each, which at a fractional factor take the pixels
    // below or above it.
    const int rows = int(std::lround((height - 2 * s) / pitch));
    const int borders = height - rows * pitch;
    EXPECT_GE(borders, 2 * int(std::floor(s))) << "the list is not trimmed to whole lines of " << pitch << " pixels";
    EXPECT_LE(borders, 2 * int(std::ceil(s))) << "the list is not trimmed to whole lines of " << pitch << " pixels";

    // The scroll bar, as wide as the toolkit's 14 pixels scaled, appears with the first line that no longer
    // fits, and not before.
    const int bar_x = list_x + list_width - pen - at(14);
    const int below_first = list_y + pen + pitch;
    const int below_height = list_y + height - pen - below_first;
    // Where the bar begins, the border's fraction of a pixel may still be the list's white.
    const auto bar_shown = [&](const X_IMAGE& shown) {
        return shown.count(bar_x - 1, below_first, 1, below_height, white) == below_height &&
               shown.count(bar_x + 1, below_first, 1, below_height, white) < below_height / 2;
    };
    const auto nothing_right = [&](const X_IMAGE& shown) {
        return shown.count(bar_x - 1, below_first, at(14) + 1, below_height, white) ==
               (at(14) + 1) * below_height;
    };
    ASSERT_GE(rows, 3);
    for (int lines = 2; lines < rows; ++lines) {
        program.click(input, "senden_1_button");
        ASSERT_TRUE(program.round_trip());
        EXPECT_TRUE(nothing_right(program.grab()))
            << "a scroll bar at " << lines + 1 << " of " << rows << " lines";
    }
    program.click(input, "senden_1_button");
    EXPECT_TRUE(program.wait_for(bar_shown))
        << "no scroll bar of the scaled width at " << rows + 1 << " lines";

    // Covered whole and uncovered, the window paints every part of itself back as it was. The pointer
    // rests on the background first: a cover takes it off a button, whose look follows it.
    input.move(program.window(), at(250), at(120));
    ASSERT_TRUE(program.round_trip());
    const X_IMAGE before = program.grab();
    EXPECT_EQ(PANEL_PIXELS(before, at).summary(), "box Plaudertor 1 - 3");
    screen.uncover(screen.cover(program.window(), 0, 0, before.width(), before.height(), RGB{1, 2, 3}));
    EXPECT_TRUE(program.wait_for([&before](const X_IMAGE& shown) {
        return shown.same_area(before, 0, 0, before.width(), before.height());
    })) << "not repainted after covering";
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaleTest, ::testing::ValuesIn(scale_cases),
                         [](const ::testing::TestParamInfo<SCALE_CASE>& param_info) {
                             return param_info.param.name;
                         });

} // namespace
