// The list box as the colleagues use it: lines kept exactly, shown literally, scrolled within range.

#include "tests/support/settle_until.h"
#include "tests/support/x_screen.h"
#include "wel/wel_application.h"
#include "wel/wel_frame_window.h"
#include "wel/wel_single_selection_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Tests one list box in a small window, partly through its queries and partly through pictures of
// the screen. A test that looks at pixels fills the list, sets the top line, calls shown() for a
// settled picture and then counts colours in it, with ink_in_line finding the row a line is drawn
// in. The fixture is built anew for each test, so the list starts out empty. The window is
// declared before the list because the list's constructor takes it.
class ListBoxTest : public ::testing::Test {
protected:
    ListBoxTest() { fenster.resize(400, 300); }

    WEL_FRAME_WINDOW fenster{"list box test"};
    WEL_SINGLE_SELECTION_LIST_BOX liste{fenster, 30, 20, 180, 100, -1};

    // The window as it is on screen once every pending repaint is done: the list's border shows and two
    // pictures in a row agree. The first map and its repaint arrive as events of their own, so the first
    // call waits for them. A picture that never settles fails the test.
    X_IMAGE shown() {
        if (!fenster.shown()) {
            fenster.show();
        }
        X_IMAGE image(0, 0, {});
        // Two equal pictures alone could both date from before the list was drawn, so the black
        // border pixel at its corner is required as well. The comparison has to come before the
        // move, which replaces the previous picture with the new one.
        const bool settled = settle_until(WEL_APPLICATION::process_pending_messages, [&] {
            X_IMAGE now = screen.grab(fenster.item());
            const bool border = now.pixel(liste.x(), liste.y()) == RGB{0, 0, 0};
            const bool same = now.same_area(image, 0, 0, now.width(), now.height());
            image = std::move(now);
            return border && same;
        }, 10000, 5);
        EXPECT_TRUE(settled) << "the window's picture never settled";
        return image;
    }

    // Pixels of the given line that differ from the list's white background, left of the scroll bar.
    int ink_in_line(const X_IMAGE& image, int index) {
        const int top = liste.y() + 1 + (index - liste.top_index()) * liste.line_height();
        // Takes off both border columns and 20 pixels for the scroll bar, whether or not it is
        // showing: 180 - 2 - 20 = 158.
        const int width = liste.width() - 2 - 20;
        return width * liste.line_height() -
               image.count(liste.x() + 1, top, width, liste.line_height(), RGB{255, 255, 255});
    }

    X_SCREEN screen;
};

TEST_F(ListBoxTest, HeightIsTrimmedToWholeLines) {
    EXPECT_LE(liste.height(), 100);
    EXPECT_EQ((liste.height() - 2) % liste.line_height(), 0);
    EXPECT_EQ(liste.visible_lines(), (liste.height() - 2) / liste.line_height());
    // Less than one line may be lost to trimming; otherwise a list that dropped a line it had room
    // for would pass too.
    EXPECT_GT(liste.height(), 100 - liste.line_height());
}

struct LITERAL_CASE {
    const char* name;
    std::string text;
    bool has_ink;
};

TEST_F(ListBoxTest, EveryLineIsKeptAndDrawnExactlyAsGiven) {
    // The invalid UTF-8 literal is split because a hex escape takes in every hex digit that
    // follows, so "cd" would become part of \xfe. The text with a NUL is given its length, 3 + 1 +
    // 4 = 8, since it would otherwise end at the NUL.
    const LITERAL_CASE cases[] = {
        {"plain", "1: hallo", true},
        {"markup at the start", "@C1@bfett und rot", true},
        {"symbol markup", "@->", true},
        {"ampersand", "&Senden", true},
        {"tab", "a\tb", true},
        {"empty", "", false},
        {"umlauts", "Grüße € ÄÖÜ", true},
        {"invalid UTF-8",
         std::string("ab\xff\xfe"
                     "cd\xc3"),
         true},
        {"embedded NUL", std::string("vor\0nach", 8), true},
        {"long", std::string(100000, 'x'), true},
    };
    for (const LITERAL_CASE& c : cases) {
        liste.add_string(c.text);
    }
    ASSERT_EQ(liste.count(), int(std::size(cases)));
    for (int i = 0; i < liste.count(); ++i) {
        EXPECT_EQ(liste.i_th_text(i), cases[i].text) << cases[i].name;
    }

    for (int i = 0; i < liste.count(); ++i) {
        // Near the end of the list the request is clamped, so line i need not be the top one. With
        // ten lines and six rows the top stops at 4, which is why ink_in_line asks the list for
        // its top line instead of assuming i.
        liste.set_top_index(i);
        const X_IMAGE image = shown();
        const int ink = ink_in_line(image, i);
        if (cases[i].has_ink) {
            EXPECT_GT(ink, 0) << cases[i].name << " is not drawn";
        } else {
            // Exactly zero, so neighbouring lines may not spill into the empty line's row either.
            EXPECT_EQ(ink, 0) << cases[i].name;
        }
        const RGB markup_red{255, 0, 0};
        EXPECT_EQ(image.count(liste.x(), liste.y(), liste.width(), liste.height(), markup_red), 0)
            << cases[i].name << " was read as markup";
    }
}

TEST_F(ListBoxTest, ScrollBarAppearsOnlyWhileTheLinesOverflow) {
    // Fills the list exactly, so that the single line added later is what tips it into scrolling.
    const int rows = liste.visible_lines();
    for (int i = 0; i < rows; ++i) {
        liste.add_string("Zeile " + std::to_string(i));
    }
    EXPECT_FALSE(liste.has_vertical_scroll_bar());
    liste.set_top_index(rows - 1);
    EXPECT_EQ(liste.top_index(), 0) << "nothing to scroll while everything fits";

    liste.add_string("eine zu viel");
    EXPECT_TRUE(liste.has_vertical_scroll_bar());

    const X_IMAGE image = shown();
    // A column through the middle of the 20 pixels that ink_in_line leaves out. Without a bar it
    // would be white from top to bottom, so fewer white pixels than half the list's height means
    // something is drawn there.
    const int bar_x = liste.x() + liste.width() - 10;
    EXPECT_LT(image.count(bar_x, liste.y() + 2, 1, liste.height() - 4, RGB{255, 255, 255}),
              liste.height() / 2)
        << "the scroll bar is drawn";
}

TEST_F(ListBoxTest, TopLineIsClampedToTheScrollRange) {
    for (int i = 0; i < 50; ++i) {
        liste.add_string(std::to_string(i));
    }
    // The last top line is the one that leaves the final rows filled: with 50 lines and six rows
    // it is 44, and asking for 49 also gives 44.
    const int last_top = 50 - liste.visible_lines();
    const struct {
        int asked;
        int expected;
    } cases[] = {{-5, 0}, {0, 0}, {10, 10}, {last_top, last_top}, {49, last_top}, {1000000, last_top}};
    for (const auto& c : cases) {
        liste.set_top_index(c.asked);
        EXPECT_EQ(liste.top_index(), c.expected) << "asked " << c.asked;
    }
}

// With one line, 0 is the only valid index, and -1 and 1 are its nearest neighbours on either
// side. Nothing is selected beforehand, so the check after select_item(7) shows that a bad index
// selects nothing, not that it clears a selection.
TEST_F(ListBoxTest, OutOfRangeQueriesAnswerEmpty) {
    liste.add_string("eins");
    EXPECT_EQ(liste.i_th_text(-1), "");
    EXPECT_EQ(liste.i_th_text(1), "");
    liste.select_item(7);
    EXPECT_FALSE(liste.selected());
    liste.select_item(0);
    EXPECT_EQ(liste.selected_item(), 0);
}

} // namespace
