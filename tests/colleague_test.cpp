// The colleagues as they show what they receive: each in its own list box, the newest line scrolled into
// view; and a fourth one of the test's own, which the mediator takes as it takes the three.

#include "chat/kollege1.h"
#include "chat/kollege2.h"
#include "chat/kollege3.h"
#include "chat/plaudertor.h"
#include "tests/support/demo_window.h"
#include "wel/wel_frame_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct COLLEAGUES {
    WEL_FRAME_WINDOW fenster{"test"};
    PLAUDERTOR plaudertor;
    KOLLEGE1 kollege_1{fenster, 30, 270, 180, 100, -1};
    KOLLEGE2 kollege_2{fenster, 260, 270, 180, 100, -1};
    KOLLEGE3 kollege_3{fenster, 490, 270, 180, 100, -1};
};

TEST(ColleagueTest, EachShowsWhatItReceivesInItsOwnListScrolledIntoView) {
    COLLEAGUES c;
    struct CASE {
        KOLLEGE& kollege;
        const WEL_SINGLE_SELECTION_LIST_BOX& liste;
    };
    const CASE cases[] = {
        {c.kollege_1, c.kollege_1.liste_1()},
        {c.kollege_2, c.kollege_2.liste_2()},
        {c.kollege_3, c.kollege_3.liste_3()},
    };
    for (int n = 1; n <= 3; ++n) {
        const CASE& fall = cases[n - 1];
        SCOPED_TRACE(n);
        PLAUDERTOR plaudertor;
        fall.kollege.verbinden(&plaudertor);
        const int shown = fall.liste.visible_lines();
        for (int i = 0; i < shown + 5; ++i) {
            fall.kollege.senden("Zeile " + std::to_string(i));
            ASSERT_LE(fall.liste.top_index(), i);
            ASSERT_GT(fall.liste.top_index() + shown, i) << "line " << i << " is out of view";
        }
        EXPECT_EQ(fall.liste.top_index(), 5) << "the newest line sits at the bottom";
        EXPECT_EQ(fall.liste.i_th_text(0), "Zeile 0") << "earlier lines stay";
        fall.kollege.verbinden(nullptr);
        int total = 0;
        for (const CASE& any : cases) {
            total += any.liste.count();
        }
        EXPECT_EQ(total, n * (shown + 5)) << "a line went to another colleague's list";
    }
}

// A fourth colleague, the test's own: a class with a list of its own is all it takes. The mediator is not
// changed for it; it hands every line to whoever is logged in, however many and of whichever class.
class KOLLEGE4 : public KOLLEGE_MIT_LISTE {
public:
    KOLLEGE4(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id)
        : KOLLEGE_MIT_LISTE(parent, x, y, width, height, id) {}

    const WEL_SINGLE_SELECTION_LIST_BOX& liste_4() const { return liste(); }
};

TEST(ColleagueTest, AFourthColleagueJoinsAndReceivesWithoutAChangeToTheMediator) {
    COLLEAGUES c;
    KOLLEGE4 kollege_4{c.fenster, 30, 20, 180, 100, -1};
    const std::vector<KOLLEGE*> angemeldet = {&c.kollege_1, &kollege_4, &c.kollege_3};
    for (KOLLEGE* kollege : angemeldet) {
        kollege->verbinden(&c.plaudertor);
    }
    kollege_4.senden("4: hallo");
    c.kollege_1.senden("1: willkommen");

    EXPECT_EQ(c.plaudertor.kollegen(), angemeldet);
    const std::vector<std::string> beide = {"4: hallo", "1: willkommen"};
    EXPECT_EQ(lines_of(kollege_4.liste_4()), beide) << "the newcomer gets its own line and the others'";
    EXPECT_EQ(lines_of(c.kollege_1.liste_1()), beide);
    EXPECT_EQ(lines_of(c.kollege_3.liste_3()), beide);
    EXPECT_EQ(c.kollege_2.liste_2().count(), 0) << "colleague 2 never logged in";
}

} // namespace
