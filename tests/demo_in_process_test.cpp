// The demonstration window shown in the test's own process and driven by real mouse clicks and key presses
// through the X server, so that what the colleagues' lists and edit fields hold can be read back exactly.

#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"
#include "wel/wel_application.h"
#include "window/anwendung.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class DemoInProcessTest : public ::testing::Test {
protected:
    DemoInProcessTest() {
        fenster.show();
        EXPECT_TRUE(until([&] { return screen.is_viewable(fenster.item()); })) << "the window never appeared";
    }

    // Handles the window's events until the condition holds, for at most five seconds.
    bool until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            WEL_APPLICATION::process_pending_messages();
            if (condition()) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The middle of a control, where a click lands on it.
    void click(const WEL_CONTROL& control) {
        input.click(fenster.item(), control.x() + control.width() / 2, control.y() + control.height() / 2);
        WEL_APPLICATION::process_pending_messages();
    }

    // Clicks into the field, selects all it holds, deletes it and types the text, as a person would.
    void replace_text(WEL_SINGLE_LINE_EDIT& edit, const std::string& text) {
        click(edit);
        input.key(XK_Home);
        input.key(XK_End, {XK_Shift_L});
        input.key(XK_BackSpace);
        EXPECT_TRUE(until([&] { return edit.text().empty(); })) << "still holds \"" << edit.text() << "\"";
        input.type(text);
    }

    static std::vector<std::string> lines(const WEL_SINGLE_SELECTION_LIST_BOX& liste) {
        std::vector<std::string> result;
        for (int i = 0; i < liste.count(); ++i) {
            result.push_back(liste.i_th_text(i));
        }
        return result;
    }

    ANWENDUNG anwendung;
    ANWENDUNGS_FENSTER& fenster = anwendung.hauptfenster();
    X_SCREEN screen;
    X_INPUT input{screen, [] { WEL_APPLICATION::process_pending_messages(); }};
};

TEST_F(DemoInProcessTest, TypedTextArrivesByteForByte) {
    click(fenster.anmelden_1_button);
    replace_text(fenster.edit_1, "Grüße €");
    ASSERT_TRUE(until([&] { return fenster.edit_1.text() == "Grüße €"; })) << fenster.edit_1.text();
    click(fenster.senden_1_button);
    ASSERT_TRUE(until([&] { return fenster.kollege_1.liste_1().count() == 2; }));
    EXPECT_EQ(lines(fenster.kollege_1.liste_1()), (std::vector<std::string>{"1 neu im chat", "1: Grüße €"}));
    EXPECT_EQ(fenster.edit_1.text(), "");

    click(fenster.anmelden_2_button);
    replace_text(fenster.edit_2, "ÄÖÜ äöü ß");
    ASSERT_TRUE(until([&] { return fenster.edit_2.text() == "ÄÖÜ äöü ß"; })) << fenster.edit_2.text();
    click(fenster.senden_2_button);
    ASSERT_TRUE(until([&] { return fenster.kollege_2.liste_2().count() == 2; }));
    EXPECT_EQ(fenster.kollege_2.liste_2().i_th_text(1), "2: ÄÖÜ äöü ß");
}

} // namespace
