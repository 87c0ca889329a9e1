// The demonstration window shown in the test's own process and driven by real mouse clicks and key presses
// through the X server, so that what the colleagues' lists and edit fields hold can be read back exactly.

#include "tests/support/demo_on_screen.h"
#include "wel/wel_application.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class DemoInProcessTest : public ::testing::Test {
protected:
    DemoInProcessTest() { EXPECT_TRUE(shown.started()) << "the window never showed its first picture"; }

    bool until(const std::function<bool()>& condition) { return shown.until(condition); }
    void click(const WEL_CONTROL& control) { shown.click(control); }

    DEMO_ON_SCREEN shown;
    ANWENDUNGS_FENSTER& fenster = shown.fenster;
    X_INPUT& input = shown.input;
};

// Whatever the keyboard produces, plain or through a borrowed key, reaches every list logged in exactly as
// the field holds it: markup characters of the toolkit, right-to-left and combining text, emoji. Return in
// the field sends nothing and adds no line break; the send button sends and empties the field.
TEST_F(DemoInProcessTest, TypedTextArrivesByteForByte) {
    click(fenster.anmelden_1_button);
    click(fenster.anmelden_2_button);
    struct CASE {
        int sender;
        std::string typed;
        std::string field;
    };
    const CASE cases[] = {
        {1, "Grüße €", "Grüße €"},
        {2, "ÄÖÜ äöü ß", "ÄÖÜ äöü ß"},
        {1, "  Leerzeichen bleiben  ", "  Leerzeichen bleiben  "},
        {2, "«Zitat» – ½ · ¿", "«Zitat» – ½ · ¿"},
        {1, "@C1@bfett & @. &&", "@C1@bfett & @. &&"},
        {2, "שלום עולם", "שלום עולם"},
        {1, "e\u0301a\u0308 \u20AC", "e\u0301a\u0308 \u20AC"},
        {2, "👍 ok", "👍 ok"},
        {1, "erste\nzweite", "erstezweite"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        DEMO_WINDOW::CONTROLS colleague = shown.demo[c.sender];
        const int lines_before = fenster.kollege_1.liste_1().count();
        EXPECT_TRUE(shown.replace_text(colleague.edit, c.typed)) << "the field was not emptied";
        input.key(XK_Return);
        EXPECT_TRUE(until([&] { return colleague.edit.text() == c.field; }))
            << "the field holds \"" << colleague.edit.text() << "\"";
        WEL_APPLICATION::process_pending_messages();
        EXPECT_EQ(fenster.kollege_1.liste_1().count(), lines_before) << "Return sent something";

        click(colleague.senden);
        ASSERT_TRUE(until([&] { return fenster.kollege_1.liste_1().count() == lines_before + 1; }));
        const std::string line = std::to_string(c.sender) + ": " + c.field;
        EXPECT_EQ(lines_of(fenster.kollege_1.liste_1()).back(), line);
        EXPECT_EQ(lines_of(fenster.kollege_2.liste_2()).back(), line);
        EXPECT_EQ(colleague.edit.text(), "");
    }
    EXPECT_EQ(fenster.kollege_3.liste_3().count(), 0);
}

// The field behaves as a person expects under the mouse and the editing keys, and sends what it shows.
TEST_F(DemoInProcessTest, EditingKeysAndDoubleClickShapeTheSentLine) {
    click(fenster.anmelden_1_button);
    WEL_SINGLE_LINE_EDIT& edit = fenster.edit_1;
    const int text_y = edit.y() + edit.height() / 2;
    struct CASE {
        const char* name;
        std::function<void()> edit_keys;
        const char* field;
    };
    const CASE cases[] = {
        {"double click selects a word", [&] { input.double_click(fenster.item(), edit.x() + 90, text_y); },
         "hier Ü"},
        {"Home goes to the start",
         [&] {
             click(edit);
             input.key(XK_Home);
         },
         "Ühier schreiben"},
        {"arrows move the cursor",
         [&] {
             click(edit);
             input.key(XK_End);
             for (int i = 0; i < 9; ++i) {
                 input.key(XK_Left);
             }
             input.key(XK_Right);
         },
         "hier sÜchreiben"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        edit.set_text("hier schreiben");
        c.edit_keys();
        input.type("Ü");
        EXPECT_TRUE(until([&] { return edit.text() == c.field; }))
            << "the field holds \"" << edit.text() << "\"";
        click(fenster.senden_1_button);
        ASSERT_TRUE(until([&] { return edit.text().empty(); }));
        EXPECT_EQ(lines_of(fenster.kollege_1.liste_1()).back(), std::string("1: ") + c.field);
    }
}

// A button that has the focus is clicked by the space bar; clicks and double clicks on a list select and
// report, but no rule answers them.
TEST_F(DemoInProcessTest, SpaceClicksTheFocusedButtonAndListClicksChangeNothing) {
    click(fenster.anmelden_1_button);
    input.key(XK_space);
    ASSERT_TRUE(until([&] { return fenster.kollege_1.liste_1().count() == 2; }));
    EXPECT_EQ(lines_of(fenster.kollege_1.liste_1()),
              (std::vector<std::string>{"1 neu im chat", "1 neu im chat"}));

    const WEL_SINGLE_SELECTION_LIST_BOX& liste = fenster.kollege_1.liste_1();
    input.click(fenster.item(), liste.x() + 40, liste.y() + 1 + liste.line_height() / 2);
    ASSERT_TRUE(until([&] { return liste.selected_item() == 0; })) << "the click did not reach the list";
    input.double_click(fenster.item(), liste.x() + 40, liste.y() + 1 + liste.line_height() * 3 / 2);
    ASSERT_TRUE(until([&] { return liste.selected_item() == 1; }));
    input.key(XK_Up);
    ASSERT_TRUE(until([&] { return liste.selected_item() == 0; }));
    EXPECT_EQ(liste.count(), 2);
    EXPECT_EQ(fenster.kollege_2.liste_2().count(), 0);
    EXPECT_TRUE(fenster.koll_1_angemeldet());
    EXPECT_FALSE(fenster.koll_2_angemeldet());
}

} // namespace
