// Text of every script is drawn as a person reads it, in the fields and in the lists: characters of the
// scripts the interface font lacks come from the desktop's other fonts (not one box for all), Arabic letters
// join, a Hebrew run inside a Latin line reads right to left, and format characters draw nothing. Each case
// compares two pictures of the same control, as a person would tell them apart or not.

#include "tests/support/demo_shown.h"
#include "tests/support/hostile_texts.h"
#include "wel/wel_application.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

struct PAIR {
    const char* name;
    std::string first;
    std::string second;
    bool look_alike;
};

// clang-format off
const PAIR pairs[] = {
    {"two Korean syllables",                     "가나",                  "다라",                        false},
    {"two Chinese characters",                   "中文",                  "汉字",                        false},
    {"two emoji",                                "🦊",                    "🐻",                          false},
    // Without shaping, the joiner-breaking ZWNJ would change nothing.
    {"Arabic letters join",                      "ببب",                   "ب\u200Cب\u200Cب",             false},
    // Shown right to left, the Hebrew run looks like its letters forced left to right in reverse.
    {"a Hebrew run reads right to left",         "ab אבג",                "ab \u202Dגבא\u202C",          true},
    {"a zero-width non-joiner draws nothing",    "ab",                    "a\u200Cb",                    true},
    {"left-to-right override and pop draw nothing", "ab",                 "\u202Dab\u202C",              true},
};
// clang-format on

void PrintTo(const PAIR& pair, std::ostream* os) {
    *os << pair.name;
}

class EveryScriptTest : public ::testing::TestWithParam<PAIR> {
protected:
    // The part of the window a control covers, less its border, as it is on screen.
    X_IMAGE inside(const WEL_CONTROL& control) {
        shown.until([] { return true; });
        return shown.screen.grab(shown.fenster.item(), control.x() + 2, control.y() + 2, control.width() - 4,
                                 control.height() - 4);
    }

    static bool alike(const X_IMAGE& a, const X_IMAGE& b) { return a.same_area(b, 0, 0, a.width(), a.height()); }

    DEMO_SHOWN shown;
    ANWENDUNGS_FENSTER& f = shown.fenster;
};

TEST_P(EveryScriptTest, InTheField) {
    ASSERT_TRUE(shown.started());
    f.edit_1.set_text(GetParam().first);
    const X_IMAGE first = inside(f.edit_1);
    f.edit_1.set_text(GetParam().second);
    const X_IMAGE second = inside(f.edit_1);
    f.edit_1.set_text("");
    const X_IMAGE empty = inside(f.edit_1);
    EXPECT_FALSE(alike(first, empty)) << "nothing drawn";
    EXPECT_EQ(alike(first, second), GetParam().look_alike);
}

// A line far longer than the field is painted from the part that shows: its end, once the text is set. A
// Latin character closes the line, so that the caret, and with it the view, is right of a right-to-left run.
TEST_P(EveryScriptTest, AtTheEndOfALongLineInTheField) {
    ASSERT_TRUE(shown.started());
    const std::string lead = repeated("x🦊", 200);
    f.edit_1.set_text(lead + GetParam().first + " .");
    const X_IMAGE first = inside(f.edit_1);
    f.edit_1.set_text(lead + GetParam().second + " .");
    const X_IMAGE second = inside(f.edit_1);
    f.edit_1.set_text(lead + " .");
    const X_IMAGE without = inside(f.edit_1);
    EXPECT_FALSE(alike(first, without)) << "the end not drawn";
    EXPECT_EQ(alike(first, second), GetParam().look_alike);
}

TEST_P(EveryScriptTest, InTheList) {
    ASSERT_TRUE(shown.started());
    WEL_SINGLE_SELECTION_LIST_BOX& liste = f.kollege_1.liste_1();
    liste.add_string(GetParam().first);
    liste.add_string(GetParam().second);
    liste.add_string("");
    const auto row = [&](int index) {
        shown.until([] { return true; });
        return shown.screen.grab(shown.fenster.item(), liste.x() + 1, liste.y() + 1 + index * liste.line_height(),
                                 liste.width() - 2, liste.line_height());
    };
    const X_IMAGE first = row(0);
    EXPECT_FALSE(alike(first, row(2))) << "nothing drawn";
    EXPECT_EQ(alike(first, row(1)), GetParam().look_alike);
}

INSTANTIATE_TEST_SUITE_P(Scripts, EveryScriptTest, ::testing::ValuesIn(pairs),
                         [](const ::testing::TestParamInfo<PAIR>& param_info) {
                             std::string name;
                             for (const char c : std::string(param_info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
