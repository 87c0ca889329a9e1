// The built program driven as a person drives it, with real clicks and key presses, and checked by what it
// shows on screen: the status panel, which lists receive lines, the edit fields, and repainting.

#include "tests/support/demo_program.h"
#include "tests/support/panel_pixels.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The lists' and edit fields' left edges, by colleague; every list and field is 180 pixels wide.
constexpr int column_x[] = {0, 30, 260, 490};
constexpr int list_y = 270;
constexpr int list_height = 100;
constexpr int edit_y = 210;
constexpr int edit_height = 25;
constexpr int control_width = 180;
constexpr int scroll_bar_width = 16;

bool dark(const RGB& c) {
    return c.r + c.g + c.b < 3 * 128;
}

// Rows of a list that carry text: some pixels dark, but not all of them, which would be the border.
int ink_rows(const X_IMAGE& image, int colleague) {
    const int left = column_x[colleague] + 2;
    const int width = control_width - 4 - scroll_bar_width;
    int rows = 0;
    for (int y = list_y; y < list_y + list_height; ++y) {
        int dark_pixels = 0;
        for (int x = left; x < left + width; ++x) {
            dark_pixels += dark(image.pixel(x, y)) ? 1 : 0;
        }
        rows += dark_pixels > 0 && dark_pixels < width ? 1 : 0;
    }
    return rows;
}

// Columns of an edit field with anything dark in them: none when empty and unfocused, one or two for the
// cursor alone, many for a text.
int ink_columns(const X_IMAGE& image, int colleague) {
    int columns = 0;
    for (int x = column_x[colleague] + 4; x < column_x[colleague] + control_width - 4; ++x) {
        bool ink = false;
        for (int y = edit_y + 4; y < edit_y + edit_height - 4 && !ink; ++y) {
            ink = dark(image.pixel(x, y));
        }
        columns += ink ? 1 : 0;
    }
    return columns;
}

bool same_list(const X_IMAGE& a, const X_IMAGE& b, int colleague) {
    return a.same_area(b, column_x[colleague], list_y, control_width, list_height);
}

bool same_panel(const X_IMAGE& a, const X_IMAGE& b) {
    return a.same_area(b, PANEL_PIXELS::left - 1, PANEL_PIXELS::top - 1,
                       PANEL_PIXELS::right - PANEL_PIXELS::left + 2,
                       PANEL_PIXELS::bottom - PANEL_PIXELS::top + 2);
}

class DemoE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(program.window(), 0u) << "the window never appeared";
        ASSERT_TRUE(program.wait_for_start_picture())
            << "panel at start: " << PANEL_PIXELS(program.grab()).summary();
    }

    // Clicks and waits until the program has handled the click and painted what follows from it.
    void click(const std::string& item) {
        program.click(input, item);
        ASSERT_TRUE(program.round_trip()) << "no longer painting after a click on " << item;
    }

    std::string button(const char* kind, int colleague) {
        return std::string(kind) + "_" + std::to_string(colleague) + "_button";
    }

    // Clicks into the colleague's field, selects and deletes what it holds, and types the text.
    void write(int colleague, const std::string& text) {
        click("edit_" + std::to_string(colleague));
        input.select_all_and_delete();
        ASSERT_TRUE(program.round_trip());
        ASSERT_LE(ink_columns(program.grab(), colleague), 2) << "the field was not emptied";
        input.type(text);
        ASSERT_TRUE(program.round_trip());
    }

    X_SCREEN screen;
    X_INPUT input{screen};
    DEMO_PROGRAM program{screen, PLAUDERTOR_BINARY};
};

// Each step is one click; afterwards the panel must show exactly the colleagues logged in, and exactly the
// lists of those who receive the announcement must change.
TEST_F(DemoE2eTest, PanelAndListsFollowEveryLogInAndLogOut) {
    struct STEP {
        const char* click;
        const char* panel;
        std::set<int> lists_receiving;
    };
    const STEP steps[] = {
        {"anmelden_1_button", "box Plaudertor 1 - -", {1}},
        {"anmelden_2_button", "box Plaudertor 1 2 -", {1, 2}},
        {"anmelden_3_button", "box Plaudertor 1 2 3", {1, 2, 3}},
        {"abmelden_2_button", "box Plaudertor 1 - 3", {1, 2, 3}}, // the farewell reaches the leaver too
        {"abmelden_2_button", "box Plaudertor 1 - 3", {}},        // already out
        {"senden_2_button", "box Plaudertor 1 - 3", {}},          // out: may not send
        {"abmelden_1_button", "box Plaudertor - - 3", {1, 3}},
        {"anmelden_2_button", "box Plaudertor - 2 3", {2, 3}},
        {"abmelden_3_button", "box Plaudertor - 2 -", {2, 3}},
        {"abmelden_2_button", "box Plaudertor - - -", {2}},
    };
    X_IMAGE before = program.grab();
    for (const STEP& step : steps) {
        SCOPED_TRACE(std::string("after a click on ") + step.click);
        click(step.click);
        const X_IMAGE after = program.grab();
        EXPECT_EQ(PANEL_PIXELS(after).summary(), step.panel);
        for (int colleague = 1; colleague <= 3; ++colleague) {
            const bool receives = step.lists_receiving.count(colleague) > 0;
            EXPECT_EQ(!same_list(before, after, colleague), receives) << "list " << colleague;
            if (receives) {
                EXPECT_GT(ink_rows(after, colleague), ink_rows(before, colleague)) << "list " << colleague;
            }
        }
        before = after;
    }
}

// What is typed shows in the field of the built program, and once sent in every list logged in, with the
// field left empty. Which texts arrive exactly, and that Return sends nothing, is demo_in_process_test's.
TEST_F(DemoE2eTest, TypedLineIsDrawnInTheFieldAndInEveryListLoggedIn) {
    click("anmelden_1_button");
    click("anmelden_2_button");
    write(2, "Grüße €");
    input.key(XK_Return);
    ASSERT_TRUE(program.round_trip());
    const X_IMAGE typed = program.grab();
    EXPECT_GT(ink_columns(typed, 2), 5) << "the text is not in the field";

    click(button("senden", 2));
    const X_IMAGE sent = program.grab();
    EXPECT_EQ(ink_columns(sent, 2), 0) << "the field is not empty after sending";
    for (int colleague : {1, 2}) {
        EXPECT_GT(ink_rows(sent, colleague), ink_rows(typed, colleague)) << "list " << colleague;
    }
    EXPECT_EQ(ink_rows(sent, 3), 0) << "list 3 of a colleague never logged in";
}

// Whatever part of the panel is covered by another window, it comes back whole when uncovered, even
// though the program paints only the uncovered part.
TEST_F(DemoE2eTest, PanelComesBackWholeAfterBeingCovered) {
    click("anmelden_1_button");
    click("anmelden_3_button");
    const X_IMAGE before = program.grab();
    ASSERT_EQ(PANEL_PIXELS(before).summary(), "box Plaudertor 1 - 3");

    struct AREA {
        const char* name;
        int x, y, width, height;
    };
    const RGB cover_colour{20, 90, 160};
    for (const AREA& area : {AREA{"all of it", 270, 5, 160, 120}, AREA{"its lower half", 250, 60, 200, 70},
                             AREA{"its left edge", 285, 10, 12, 110}, AREA{"line 3 only", 300, 84, 80, 16}}) {
        SCOPED_TRACE(area.name);
        const unsigned long cover =
            screen.cover(program.window(), area.x, area.y, area.width, area.height, cover_colour);
        // A window's own picture leaves out what covers it; the screen's shows it.
        const X_SCREEN::GEOMETRY at = screen.client_geometry(program.window());
        EXPECT_EQ(screen.grab(screen.root())
                      .count(at.x + area.x, at.y + area.y, area.width, area.height, cover_colour),
                  area.width * area.height)
            << "the panel was never covered";
        screen.uncover(cover);
        EXPECT_TRUE(program.wait_for([&](const X_IMAGE& image) { return same_panel(before, image); }))
            << "panel after uncovering: " << PANEL_PIXELS(program.grab()).summary();
    }
}

// A list that has to scroll repaints itself and its scroll bar, and nothing of the panel beside it.
TEST_F(DemoE2eTest, PanelStaysIntactWhileAListScrolls) {
    click("anmelden_1_button");
    click("anmelden_2_button");
    const X_IMAGE before = program.grab();
    const int list_right = column_x[1] + control_width - 1;
    ASSERT_EQ(program.grab().count(list_right - scroll_bar_width, list_y + 5, scroll_bar_width - 1, 20,
                                   RGB{255, 255, 255}),
              (scroll_bar_width - 1) * 20)
        << "a scroll bar before the list is full";

    for (int line = 0; line < 12; ++line) {
        click("senden_1_button");
    }
    const X_IMAGE after = program.grab();
    EXPECT_LT(
        after.count(list_right - scroll_bar_width, list_y + 5, scroll_bar_width - 1, 20, RGB{255, 255, 255}),
        (scroll_bar_width - 1) * 20)
        << "no scroll bar after 14 lines";
    EXPECT_TRUE(same_panel(before, after)) << "panel: " << PANEL_PIXELS(after).summary();
    EXPECT_EQ(PANEL_PIXELS(after).summary(), "box Plaudertor 1 2 -");
}

} // namespace
