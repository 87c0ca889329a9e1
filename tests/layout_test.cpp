// The main window as it is built: every control's kind, text, place and order, read back from the layer.

#include "tests/support/x_screen.h"
#include "wel/wel_application.h"
#include "wel/wel_group_box.h"
#include "wel/wel_push_button.h"
#include "wel/wel_single_line_edit.h"
#include "wel/wel_single_selection_list_box.h"
#include "wel/wel_static.h"
#include "window/anwendung.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

// Checks a newly built main window twice over, by reading its properties back and by looking at
// its pixels once it is shown. The property check pairs row i of expected_layout with child i of
// the window, and kind_of turns the child's dynamic type into a value the row can name, so the
// order of the rows is tested along with their contents. Each test builds an ANWENDUNG of its own
// and carries nothing over to the next. Only the pixel test shows the window, and it handles the
// pending messages before it grabs the picture.
enum class KIND { static_text, list_box, group_box, push_button, edit };

KIND kind_of(const WEL_CONTROL& control) {
    if (dynamic_cast<const WEL_STATIC*>(&control))
        return KIND::static_text;
    if (dynamic_cast<const WEL_SINGLE_SELECTION_LIST_BOX*>(&control))
        return KIND::list_box;
    if (dynamic_cast<const WEL_GROUP_BOX*>(&control))
        return KIND::group_box;
    if (dynamic_cast<const WEL_PUSH_BUTTON*>(&control))
        return KIND::push_button;
    if (dynamic_cast<const WEL_SINGLE_LINE_EDIT*>(&control))
        return KIND::edit;
    // Not a fatal failure: the test is marked as failed, and the value returned below only lets
    // the caller go on to the remaining controls.
    ADD_FAILURE() << "unknown control kind " << typeid(control).name();
    return KIND::static_text;
}

// One row of the table. For a list box, height is the height asked for, before it is trimmed to
// whole lines; for the other kinds it is the final height.
struct EXPECTED {
    KIND kind;
    std::string text;
    int x, y, width, height;
};

// clang-format off
const EXPECTED expected_layout[] = {
    {KIND::static_text, "Mit dem Chat können nun alle Kollegen gleichzeitig miteinander kommunizieren.", 480, 30, 180, 70},
    {KIND::static_text, "1. Anmelden-Knopf drücken 2. Nachrichten schreiben  3. Senden-Knopf drücken   4. Nachrichten lesen", 30, 30, 180, 70},
    {KIND::list_box,    "",                30, 270, 180, 100},
    {KIND::list_box,    "",               260, 270, 180, 100},
    {KIND::list_box,    "",               490, 270, 180, 100},
    {KIND::group_box,   "Kollege 1",       10, 150, 220, 235},
    {KIND::group_box,   "Kollege 2",      240, 150, 220, 235},
    {KIND::group_box,   "Kollege 3",      470, 150, 220, 235},
    {KIND::push_button, "Anmelden",        30, 180,  80,  20},
    {KIND::push_button, "Anmelden",       260, 180,  80,  20},
    {KIND::push_button, "Anmelden",       490, 180,  80,  20},
    {KIND::push_button, "Abmelden",       130, 180,  80,  20},
    {KIND::push_button, "Abmelden",       360, 180,  80,  20},
    {KIND::push_button, "Abmelden",       590, 180,  80,  20},
    {KIND::edit,        "hier schreiben",  30, 210, 180,  25},
    {KIND::edit,        "...",            260, 210, 180,  25},
    {KIND::edit,        "...",            490, 210, 180,  25},
    {KIND::push_button, "Senden",          90, 240,  55,  20},
    {KIND::push_button, "Senden",         320, 240,  55,  20},
    {KIND::push_button, "senden",         540, 240,  55,  20},
};
// clang-format on

TEST(LayoutTest, EveryControlIsCreatedInOrderWithItsKindTextAndPlace) {
    ANWENDUNG anwendung;
    const ANWENDUNGS_FENSTER& fenster = anwendung.hauptfenster();
    EXPECT_EQ(&anwendung.hauptfenster(), &fenster) << "the main window is created once";
    EXPECT_EQ(fenster.title(), "Demonstration: Plaudertor (Mediator)");
    EXPECT_EQ(fenster.width(), 705);
    EXPECT_EQ(fenster.height(), 420);

    // Has to stop the test on a mismatch, because the loop indexes the children by the table's
    // size. A control added in the middle of the window needs its row at the same position, or
    // each later row is compared with the wrong child.
    ASSERT_EQ(fenster.children().size(), std::size(expected_layout));
    for (std::size_t i = 0; i < std::size(expected_layout); ++i) {
        const EXPECTED& e = expected_layout[i];
        const WEL_CONTROL& c = *fenster.children()[i];
        SCOPED_TRACE("item " + std::to_string(i + 1) + " \"" + e.text + "\"");
        EXPECT_EQ(kind_of(c), e.kind);
        EXPECT_EQ(c.text(), e.text);
        EXPECT_EQ(c.x(), e.x);
        EXPECT_EQ(c.y(), e.y);
        EXPECT_EQ(c.width(), e.width);
        if (e.kind == KIND::list_box) {
            const int line = static_cast<const WEL_SINGLE_SELECTION_LIST_BOX&>(c).line_height();
            // Two pixels go to the border and the rest must be whole lines. With 100 asked for and
            // a line height of 15, 98 % 15 = 8 is cut off, which leaves 92: six lines and the
            // border.
            EXPECT_EQ(c.height(), e.height - (e.height - 2) % line) << "trimmed to whole lines";
        } else {
            EXPECT_EQ(c.height(), e.height);
        }
    }
    // The table compares values only; these two compare addresses and so tie positions in it to
    // the named members.
    EXPECT_EQ(fenster.children()[2], &fenster.kollege_1.liste_1());
    EXPECT_EQ(fenster.children()[4], &fenster.kollege_3.liste_3());
}

TEST(LayoutTest, StartsWithNobodyInAndEveryListEmpty) {
    ANWENDUNG anwendung;
    const ANWENDUNGS_FENSTER& fenster = anwendung.hauptfenster();
    EXPECT_FALSE(fenster.koll_1_angemeldet());
    EXPECT_FALSE(fenster.koll_2_angemeldet());
    EXPECT_FALSE(fenster.koll_3_angemeldet());
    EXPECT_TRUE(fenster.plaudertor.kollegen().empty());
    EXPECT_EQ(fenster.kollege_1.liste_1().count(), 0);
    EXPECT_EQ(fenster.kollege_2.liste_2().count(), 0);
    EXPECT_EQ(fenster.kollege_3.liste_3().count(), 0);
    EXPECT_EQ(fenster.kollege_1.aktplaudertor(), nullptr);
}

// The three background points lie clear of the controls: two near opposite corners, and (250, 120)
// between the two texts, which end at x 210 and begin at x 480, and above the group boxes, which
// begin at y 150.
TEST(LayoutTest, OnScreenTheClientAreaIsGreyAndEveryTextFitsItsBox) {
    ANWENDUNG anwendung;
    ANWENDUNGS_FENSTER& fenster = anwendung.hauptfenster();
    fenster.show();
    WEL_APPLICATION::process_pending_messages();
    X_SCREEN screen;
    const X_IMAGE image = screen.grab(fenster.item());
    ASSERT_EQ(image.width(), 705) << "no window manager: no frame";
    ASSERT_EQ(image.height(), 420);

    const RGB background{200, 200, 200};
    EXPECT_EQ(image.pixel(5, 5), background);
    EXPECT_EQ(image.pixel(700, 415), background);
    EXPECT_EQ(image.pixel(250, 120), background);

    for (const WEL_CONTROL* text : {static_cast<const WEL_CONTROL*>(&fenster.kurze_beschreibung),
                                    static_cast<const WEL_CONTROL*>(&fenster.kurze_anleitung)}) {
        // The face colour is sampled from the box's bottom row, so the test needs no fixed value
        // for it. The last three rows must then consist of that colour alone, 3 * 180 = 540
        // pixels, since a text too long for its box would leave ink there.
        const RGB face = image.pixel(text->x() + 1, text->y() + text->height() - 1);
        const int bottom_rows = 3 * text->width();
        EXPECT_EQ(image.count(text->x(), text->y() + text->height() - 3, text->width(), 3, face), bottom_rows)
            << "\"" << text->text() << "\" runs out of its box";
        // Without this an empty box would pass the check above. In the remaining 67 rows at least
        // one of the 180 * 67 = 12060 pixels must differ from the face.
        EXPECT_LT(image.count(text->x(), text->y(), text->width(), text->height() - 3, face),
                  text->width() * (text->height() - 3))
            << "\"" << text->text() << "\" is drawn";
    }
}

} // namespace
