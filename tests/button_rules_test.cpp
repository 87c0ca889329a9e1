// The nine buttons as a person uses them: through the window's real controls, with the lists, the flags,
// the mediator's registry and the panel's pixels read back.

#include "tests/support/demo_shown.h"
#include "tests/support/panel_pixels.h"
#include "wel/wel_application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using LINES = std::vector<std::string>;

// Which colleagues' lines the status panel shows right now, read without letting the window repaint first,
// so that what shows is what the buttons themselves drew.
std::string panel_on_screen(DEMO_SHOWN& demo) {
    return PANEL_PIXELS(demo.grab()).summary();
}

enum class KNOPF { anmelden, abmelden, senden };

// Clicks the control itself, so the outcome comes from the window's own handling of the click. The
// last branch stands for senden without testing for it: a fourth KNOPF value would click senden
// until it gets a branch here.
void press(DEMO_WINDOW& demo, int n, KNOPF knopf) {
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
    // Appended to what colleagues 1 and 2 already have in their lists, since the actor hears its
    // own announcements too.
    LINES neue_zeilen;
    // Compared in order, because the registry's order is the order of delivery.
    std::vector<int> registry;
    const char* feld_nachher;
};

// Two states times three buttons make six rows. Colleague 2 logs in before colleague 1, so a row
// that starts logged in has the registry {2, 1}. Pressing Anmelden again moves 2 to the end and
// gives {1, 2}, while Senden leaves {2, 1} as it was.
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
        DEMO_SHOWN shown;
        // A failed ASSERT leaves the whole test function, so the remaining rows are not run after
        // a window that did not start.
        ASSERT_TRUE(shown.started());
        DEMO_WINDOW& demo = shown.demo;
        if (fall.vorher_angemeldet) {
            press(demo, 2, KNOPF::anmelden);
        }
        // Colleague 1 comes second on purpose: with {1, 2} as the starting order, a repeated
        // log-in of 2 would leave the registry looking the same and prove nothing.
        press(demo, 1, KNOPF::anmelden);
        // Both lists are read after the set-up, which has already put log-in lines into them, so
        // that the comparison covers just what the one press adds.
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
        // The ids are given in ascending order even in the Senden row, where the registry is {2,
        // 1}: the panel shows who is in, not in which order they came.
        EXPECT_EQ(
            panel_on_screen(shown),
            PANEL_PIXELS::showing(fall.nachher_angemeldet ? std::vector<int>{1, 2} : std::vector<int>{1}));
    }
}

// Who is logged in is the mediator's registry and nothing else: however it changes, buttons or not, the
// window's login state, its panel and its rules follow it.
TEST(ButtonRulesTest, WhoIsLoggedInIsTheMediatorsRegistry) {
    // Changes the registry without a button; another mediator is at hand to join.
    using AENDERUNG = void (*)(ANWENDUNGS_FENSTER&, PLAUDERTOR&);
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture; whatever they need has to
        // come in through the two parameters.
        AENDERUNG aendern;
        std::vector<int> registry;
    } faelle[] = {
        {"the mediator lets 2 go",
         [](ANWENDUNGS_FENSTER& f, PLAUDERTOR&) { f.plaudertor.abmelden(f.kollege_2); },
         {1}},
        {"2 connects to none",
         [](ANWENDUNGS_FENSTER& f, PLAUDERTOR&) { f.kollege_2.verbinden(nullptr); },
         {1}},
        {"2 joins another mediator",
         [](ANWENDUNGS_FENSTER& f, PLAUDERTOR& anderer) { f.kollege_2.verbinden(&anderer); },
         {1}},
        {"3 connects itself",
         [](ANWENDUNGS_FENSTER& f, PLAUDERTOR&) { f.kollege_3.verbinden(&f.plaudertor); },
         {1, 2, 3}},
        {"the mediator takes 3 in",
         [](ANWENDUNGS_FENSTER& f, PLAUDERTOR&) { f.plaudertor.anmelden(f.kollege_3); },
         {1, 2, 3}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Declared before the window so that it is destroyed after it: one case leaves colleague 2
        // connected to this mediator until the window goes.
        PLAUDERTOR anderer;
        DEMO_SHOWN shown;
        ASSERT_TRUE(shown.started());
        DEMO_WINDOW& demo = shown.demo;
        press(demo, 1, KNOPF::anmelden);
        press(demo, 2, KNOPF::anmelden);

        fall.aendern(demo.fenster, anderer);
        // Fatal on a mismatch, because the checks below derive their expectations from this
        // registry.
        ASSERT_EQ(demo.registry(), fall.registry);
        // The change did not come through a button, so the window is asked to refresh before the
        // panel is read.
        demo.fenster.auffrischen();
        EXPECT_EQ(panel_on_screen(shown), PANEL_PIXELS::showing(fall.registry));
        for (int n : {1, 2, 3}) {
            SCOPED_TRACE(n);
            const bool drin = std::ranges::find(fall.registry, n) != fall.registry.end();
            EXPECT_EQ(demo.angemeldet(n), drin);
            // Read anew in each round, since a colleague who is in and had its turn earlier has
            // already added a line to the lists of the others who are in.
            const LINES vorher = demo.lines(n);
            demo[n].edit.set_text("da?");
            press(demo, n, KNOPF::senden);
            // An emptied field is the sign that the text was sent; a colleague who is out keeps
            // what it typed. Colleague 2 counts as out here even when it is connected to the other
            // mediator.
            EXPECT_EQ(demo[n].edit.text(), drin ? "" : "da?");
            if (drin) {
                EXPECT_EQ(demo.lines(n).back(), std::to_string(n) + ": da?");
            } else {
                EXPECT_EQ(demo.lines(n), vorher);
            }
        }
    }
}

TEST(ButtonRulesTest, LoggingInAndOutAcrossColleagues) {
    DEMO_SHOWN shown;
    ASSERT_TRUE(shown.started());
    DEMO_WINDOW& demo = shown.demo;
    EXPECT_EQ(panel_on_screen(shown), PANEL_PIXELS::showing({})) << "at start: box and caption only";

    press(demo, 1, KNOPF::anmelden);
    EXPECT_EQ(demo.lines(1), LINES{"1 neu im chat"});
    EXPECT_EQ(demo.lines(2), LINES{});
    EXPECT_EQ(panel_on_screen(shown), PANEL_PIXELS::showing({1}));

    press(demo, 2, KNOPF::anmelden);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(demo.lines(1), (LINES{"1 neu im chat", "2 neu im chat"}));
    // Colleague 2 was out when 1 logged in, and earlier lines are not delivered afterwards.
    EXPECT_EQ(demo.lines(2), LINES{"2 neu im chat"});

    // Logging out and in again puts colleague 1 behind colleague 2 in the delivery order.
    press(demo, 1, KNOPF::abmelden);
    EXPECT_EQ(panel_on_screen(shown), PANEL_PIXELS::showing({2})) << "the redraw itself removes line 1";
    press(demo, 1, KNOPF::anmelden);
    // Colleague 1 sees its own farewell, so the announcement has to go out before it is taken from
    // the registry.
    EXPECT_EQ(demo.lines(1), (LINES{"1 neu im chat", "2 neu im chat", "1 verlässt chat", "1 neu im chat"}));
    EXPECT_EQ(demo.lines(2), (LINES{"2 neu im chat", "1 verlässt chat", "1 neu im chat"}));
    EXPECT_EQ(demo.registry(), (std::vector<int>{2, 1}));

    // Whoever has left hears nothing more and keeps what it had.
    press(demo, 2, KNOPF::abmelden);
    // Taken after the log-out, because that adds colleague 2's own farewell to its list.
    const LINES kept = demo.lines(2);
    demo[1].edit.set_text("noch da?");
    press(demo, 1, KNOPF::senden);
    EXPECT_EQ(demo.lines(2), kept);
    EXPECT_EQ(demo.lines(1).back(), "1: noch da?");

    // Only colleague 3 in: one light-green line at the bottom, gaps above it.
    press(demo, 1, KNOPF::abmelden);
    press(demo, 3, KNOPF::anmelden);
    EXPECT_EQ(panel_on_screen(shown), PANEL_PIXELS::showing({3}));

    // A second log-in re-registers and announces again to everyone who was in both times.
    press(demo, 2, KNOPF::anmelden);
    press(demo, 2, KNOPF::anmelden);
    EXPECT_EQ(demo.lines(3), (LINES{"3 neu im chat", "2 neu im chat", "2 neu im chat"}));
    // Logging in twice leaves a single entry for colleague 2, which was already last.
    EXPECT_EQ(demo.registry(), (std::vector<int>{3, 2}));
}

TEST(ButtonRulesTest, SendingTakesTheFieldsWholeTextAndEmptiesIt) {
    DEMO_SHOWN shown;
    ASSERT_TRUE(shown.started());
    DEMO_WINDOW& demo = shown.demo;
    for (int n : {1, 2, 3}) {
        press(demo, n, KNOPF::anmelden);
    }
    // The rows share one window and depend on their order: the first sends colleague 1's starting
    // text and empties the field, so the second, which sets nothing, sends an empty text as "1: ".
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
    DEMO_SHOWN shown;
    ASSERT_TRUE(shown.started());
    DEMO_WINDOW& demo = shown.demo;
    press(demo, 1, KNOPF::anmelden);
    demo[2].edit.set_text("getippt");
    // The handler is called directly with controls that are not buttons. Colleague 1 is logged in,
    // so a command mistaken for Senden would show as a new line and an emptied field.
    demo.fenster.on_control_command(demo.fenster.edit_1);
    demo.fenster.on_control_command(demo.fenster.kollege_1.liste_1());
    demo.fenster.on_control_command(demo.fenster.rahmen_1);
    demo.fenster.on_control_command(demo.fenster.kurze_anleitung);
    EXPECT_EQ(demo.lines(1), LINES{"1 neu im chat"});
    EXPECT_EQ(demo.registry(), std::vector<int>{1});
    EXPECT_EQ(demo[2].edit.text(), "getippt");
    EXPECT_EQ(demo[1].edit.text(), "hier schreiben");
}

TEST(ButtonRulesTest, ThePanelComesBackWheneverTheWindowRepaints) {
    DEMO_SHOWN shown;
    ASSERT_TRUE(shown.started());
    DEMO_WINDOW& demo = shown.demo;
    press(demo, 2, KNOPF::anmelden);
    press(demo, 3, KNOPF::anmelden);
    // Enough lines to make every list scroll and redraw.
    for (int i = 0; i < 20; ++i) {
        // An empty field still sends: the first press delivers "2: ..." and the other nineteen "2:
        // ", so the lists of 2 and 3 grow by twenty lines.
        press(demo, 2, KNOPF::senden);
    }
    WEL_APPLICATION::process_pending_messages();
    EXPECT_EQ(panel_on_screen(shown), PANEL_PIXELS::showing({2, 3}));

    // The window goes and comes back while the colleagues stay registered. No button is pressed
    // afterwards, so the panel has to be drawn from the registry by the repaint alone.
    demo.fenster.destroy();
    demo.fenster.show();
    WEL_APPLICATION::process_pending_messages();
    EXPECT_EQ(panel_on_screen(shown), PANEL_PIXELS::showing({2, 3})) << "after the window is shown again";
}

} // namespace
