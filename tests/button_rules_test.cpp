// The nine buttons as a person uses them: through the window's real controls, with the lists, the flags,
// the mediator's registry and the panel's pixels read back.

#include "tests/support/x_screen.h"
#include "wel/wel_application.h"
#include "window/anwendung.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using LINES = std::vector<std::string>;
using PANEL = std::array<bool, 3>;

const RGB panel_farbe[] = {{255, 100, 200}, {200, 200, 255}, {180, 255, 170}};
const int panel_zeile_y[] = {45, 65, 85};

// The demonstration window, opened on the test's X server, seen through colleague numbers 1 to 3.
class DEMO {
public:
    DEMO() : f(anwendung.hauptfenster()) {
        f.show();
        // Mapping and the first repaint arrive as events of their own; wait until the panel is on screen.
        const auto panel_drawn = [this] {
            const X_IMAGE image = screen.grab(f.item());
            return image.width() > 290 && image.pixel(290, 15) == RGB{0, 0, 0};
        };
        for (int i = 0; i < 400 && !panel_drawn(); ++i) {
            WEL_APPLICATION::process_pending_messages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    struct TEILE {
        WEL_PUSH_BUTTON& anmelden;
        WEL_PUSH_BUTTON& abmelden;
        WEL_PUSH_BUTTON& senden;
        WEL_SINGLE_LINE_EDIT& edit;
        const WEL_SINGLE_SELECTION_LIST_BOX& liste;
    };
    TEILE operator[](int n) {
        switch (n) {
        case 1:
            return {f.anmelden_1_button, f.abmelden_1_button, f.senden_1_button, f.edit_1,
                    f.kollege_1.liste_1()};
        case 2:
            return {f.anmelden_2_button, f.abmelden_2_button, f.senden_2_button, f.edit_2,
                    f.kollege_2.liste_2()};
        default:
            return {f.anmelden_3_button, f.abmelden_3_button, f.senden_3_button, f.edit_3,
                    f.kollege_3.liste_3()};
        }
    }

    bool angemeldet(int n) const {
        return n == 1 ? f.koll_1_angemeldet() : n == 2 ? f.koll_2_angemeldet() : f.koll_3_angemeldet();
    }

    LINES lines(int n) {
        const auto& liste = (*this)[n].liste;
        LINES result;
        for (int i = 0; i < liste.count(); ++i) {
            result.push_back(liste.i_th_text(i));
        }
        return result;
    }

    std::vector<int> registry() const {
        std::vector<int> numbers;
        for (const KOLLEGE* k : f.plaudertor.kollegen()) {
            numbers.push_back(k == &f.kollege_1 ? 1 : k == &f.kollege_2 ? 2 : 3);
        }
        return numbers;
    }

    // Which colleagues' lines are on screen right now, read without letting the window repaint first, so
    // that what shows is what the buttons themselves drew.
    PANEL panel_on_screen() {
        const X_IMAGE image = screen.grab(f.item());
        EXPECT_EQ(image.pixel(290, 15), (RGB{0, 0, 0})) << "panel outline, top left";
        EXPECT_EQ(image.pixel(409, 109), (RGB{0, 0, 0})) << "panel outline, bottom right";
        EXPECT_EQ(image.pixel(410, 110), (RGB{200, 200, 200})) << "right and bottom edge lie outside";
        EXPECT_EQ(image.pixel(400, 100), (RGB{255, 255, 255})) << "panel inside";
        EXPECT_GT(60 * 14 - image.count(315, 22, 60, 14, RGB{255, 255, 255}), 40) << "caption \"Plaudertor\"";
        PANEL shown{};
        for (std::size_t i = 0; i < 3; ++i) {
            const int in_place = image.count(300, panel_zeile_y[i], 105, 16, panel_farbe[i]);
            shown[i] = in_place > 0;
            EXPECT_EQ(image.count(291, 16, 118, 93, panel_farbe[i]), in_place)
                << "colour of line " << i + 1 << " outside its place";
        }
        return shown;
    }

    X_SCREEN screen;
    ANWENDUNG anwendung;
    ANWENDUNGS_FENSTER& f;
};

enum class KNOPF { anmelden, abmelden, senden };

void press(DEMO& demo, int n, KNOPF knopf) {
    auto teile = demo[n];
    (knopf == KNOPF::anmelden   ? teile.anmelden
     : knopf == KNOPF::abmelden ? teile.abmelden
                                : teile.senden)
        .click();
}

// Colleague 2 presses one of its buttons from one of its states; colleague 1 listens throughout.
struct ZUSTANDS_FALL {
    const char* name;
    bool vorher_angemeldet;
    KNOPF knopf;
    bool nachher_angemeldet;
    LINES neue_zeilen;
    std::vector<int> registry;
    const char* feld_nachher;
};

const ZUSTANDS_FALL zustands_faelle[] = {
    {"out, Anmelden", false, KNOPF::anmelden, true, {"2 neu im chat"}, {1, 2}, "..."},
    {"out, Abmelden", false, KNOPF::abmelden, false, {}, {1}, "..."},
    {"out, Senden", false, KNOPF::senden, false, {}, {1}, "..."},
    {"in, Anmelden", true, KNOPF::anmelden, true, {"2 neu im chat"}, {1, 2}, "..."},
    {"in, Abmelden", true, KNOPF::abmelden, false, {"2 verlässt chat"}, {1}, "..."},
    {"in, Senden", true, KNOPF::senden, true, {"2: ..."}, {2, 1}, ""},
};

TEST(ButtonRulesTest, EachButtonFromEachStateDoesWhatTheStateTableSays) {
    for (const ZUSTANDS_FALL& fall : zustands_faelle) {
        SCOPED_TRACE(fall.name);
        DEMO demo;
        if (fall.vorher_angemeldet) {
            press(demo, 2, KNOPF::anmelden);
        }
        press(demo, 1, KNOPF::anmelden);
        const LINES own_before = demo.lines(2);
        const LINES listener_before = demo.lines(1);

        press(demo, 2, fall.knopf);

        EXPECT_EQ(demo.angemeldet(2), fall.nachher_angemeldet);
        EXPECT_EQ(demo.registry(), fall.registry);
        LINES own = own_before;
        own.insert(own.end(), fall.neue_zeilen.begin(), fall.neue_zeilen.end());
        EXPECT_EQ(demo.lines(2), own) << "the actor's own list";
        LINES listener = listener_before;
        listener.insert(listener.end(), fall.neue_zeilen.begin(), fall.neue_zeilen.end());
        EXPECT_EQ(demo.lines(1), listener) << "the listener's list";
        EXPECT_EQ(demo[2].edit.text(), fall.feld_nachher);
        EXPECT_EQ(demo.lines(3), LINES{}) << "nobody else hears anything";
        EXPECT_EQ(demo.panel_on_screen(), (PANEL{true, fall.nachher_angemeldet, false}));
    }
}

TEST(ButtonRulesTest, LoggingInAndOutAcrossColleagues) {
    DEMO demo;
    EXPECT_EQ(demo.panel_on_screen(), (PANEL{false, false, false})) << "at start: box and caption only";

    press(demo, 1, KNOPF::anmelden);
    EXPECT_EQ(demo.lines(1), LINES{"1 neu im chat"});
    EXPECT_EQ(demo.lines(2), LINES{});
    EXPECT_EQ(demo.panel_on_screen(), (PANEL{true, false, false}));

    press(demo, 2, KNOPF::anmelden);
    EXPECT_EQ(demo.lines(1), (LINES{"1 neu im chat", "2 neu im chat"}));
    EXPECT_EQ(demo.lines(2), LINES{"2 neu im chat"});

    // Logging out and in again puts colleague 1 behind colleague 2 in the delivery order.
    press(demo, 1, KNOPF::abmelden);
    EXPECT_EQ(demo.panel_on_screen(), (PANEL{false, true, false})) << "the redraw itself removes line 1";
    press(demo, 1, KNOPF::anmelden);
    EXPECT_EQ(demo.lines(1), (LINES{"1 neu im chat", "2 neu im chat", "1 verlässt chat", "1 neu im chat"}));
    EXPECT_EQ(demo.lines(2), (LINES{"2 neu im chat", "1 verlässt chat", "1 neu im chat"}));
    EXPECT_EQ(demo.registry(), (std::vector<int>{2, 1}));

    // Whoever has left hears nothing more and keeps what it had.
    press(demo, 2, KNOPF::abmelden);
    const LINES kept = demo.lines(2);
    demo[1].edit.set_text("noch da?");
    press(demo, 1, KNOPF::senden);
    EXPECT_EQ(demo.lines(2), kept);
    EXPECT_EQ(demo.lines(1).back(), "1: noch da?");

    // Only colleague 3 in: one light-green line at the bottom, gaps above it.
    press(demo, 1, KNOPF::abmelden);
    press(demo, 3, KNOPF::anmelden);
    EXPECT_EQ(demo.panel_on_screen(), (PANEL{false, false, true}));

    // A second log-in re-registers and announces again to everyone who was in both times.
    press(demo, 2, KNOPF::anmelden);
    press(demo, 2, KNOPF::anmelden);
    EXPECT_EQ(demo.lines(3), (LINES{"3 neu im chat", "2 neu im chat", "2 neu im chat"}));
    EXPECT_EQ(demo.registry(), (std::vector<int>{3, 2}));
}

TEST(ButtonRulesTest, SendingTakesTheFieldsWholeTextAndEmptiesIt) {
    DEMO demo;
    for (int n : {1, 2, 3}) {
        press(demo, n, KNOPF::anmelden);
    }
    const struct {
        int kollege;
        const char* feld; // nullptr: as the field starts
        const char* zeile;
    } faelle[] = {
        {1, nullptr, "1: hier schreiben"},
        {1, nullptr, "1: "},
        {3, nullptr, "3: ..."},
        {2, "  Leerzeichen bleiben  ", "2:   Leerzeichen bleiben  "},
        {2, "Grüße € ÄÖÜ 😀", "2: Grüße € ÄÖÜ 😀"},
        {3, "@C1 kein Markup", "3: @C1 kein Markup"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        if (fall.feld != nullptr) {
            demo[fall.kollege].edit.set_text(fall.feld);
        }
        press(demo, fall.kollege, KNOPF::senden);
        for (int n : {1, 2, 3}) {
            EXPECT_EQ(demo.lines(n).back(), fall.zeile) << "list " << n;
        }
        EXPECT_EQ(demo[fall.kollege].edit.text(), "");
    }
}

TEST(ButtonRulesTest, CommandsFromFieldsAndListsChangeNothing) {
    DEMO demo;
    press(demo, 1, KNOPF::anmelden);
    demo[2].edit.set_text("getippt");
    demo.f.on_control_command(demo.f.edit_1);
    demo.f.on_control_command(demo.f.kollege_1.liste_1());
    demo.f.on_control_command(demo.f.rahmen_1);
    demo.f.on_control_command(demo.f.kurze_anleitung);
    EXPECT_EQ(demo.lines(1), LINES{"1 neu im chat"});
    EXPECT_EQ(demo.registry(), std::vector<int>{1});
    EXPECT_EQ(demo[2].edit.text(), "getippt");
    EXPECT_EQ(demo[1].edit.text(), "hier schreiben");
}

TEST(ButtonRulesTest, ThePanelComesBackWheneverTheWindowRepaints) {
    DEMO demo;
    press(demo, 2, KNOPF::anmelden);
    press(demo, 3, KNOPF::anmelden);
    // Enough lines to make every list scroll and redraw.
    for (int i = 0; i < 20; ++i) {
        press(demo, 2, KNOPF::senden);
    }
    WEL_APPLICATION::process_pending_messages();
    EXPECT_EQ(demo.panel_on_screen(), (PANEL{false, true, true}));

    demo.f.destroy();
    demo.f.show();
    WEL_APPLICATION::process_pending_messages();
    EXPECT_EQ(demo.panel_on_screen(), (PANEL{false, true, true})) << "after the window is shown again";
}

} // namespace
