// The three colleagues as they show what they receive: each in its own list box, the newest line
// scrolled into view.

#include "chat/kollege1.h"
#include "chat/kollege2.h"
#include "chat/kollege3.h"
#include "chat/plaudertor.h"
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

} // namespace
