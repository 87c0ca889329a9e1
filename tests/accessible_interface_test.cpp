// What the window tells screen readers, read in the test's own process through the interfaces Qt's bridge
// reads them by: the status panel's texts as children of the frame, told only when they change; the lists'
// lines as items at their places, told when one arrives or the selection moves; and only the items asked
// for lately kept, whatever a list's length. The bus itself is tests/accessibility_test.py's.

#include "tests/support/demo_shown.h"
#include "wel/wel_application.h"
#include "window/layout.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One accessibility event, copied out while it is being delivered. A text that is about to be
// destroyed cannot be asked for its name afterwards, so the record holds values and no pointer to
// the interface.
struct TOLD {
    QAccessible::Event type;
    QAccessible::Id id;
    QAccessible::Role role;
    std::string text;
};

// What the window handed the bridge; Qt takes a plain function, so it lands here.
std::vector<TOLD>& told() {
    // The static outlives each test, so events would carry over from one to the next if SetUp did
    // not clear them.
    static std::vector<TOLD> events;
    return events;
}

// Qt calls this in place of its bridge for each update. An event without an interface has nothing
// to be identified by and is left out.
void hear(QAccessibleEvent* event) {
    if (QAccessibleInterface* about = event->accessibleInterface()) {
        told().push_back({event->type(), QAccessible::uniqueId(about), about->role(),
                          about->text(QAccessible::Name).toStdString()});
    }
}

// Filters the record by type and keeps the order of arrival, which the tests rely on when they
// check created[0] before created[1]. The copies stay valid after told() is cleared.
std::vector<TOLD> told_of(QAccessible::Event type) {
    std::vector<TOLD> found;
    std::copy_if(told().begin(), told().end(), std::back_inserter(found),
                 [type](const TOLD& event) { return event.type == type; });
    return found;
}

// A missing node gives "(none)", so a comparison fails with a readable message instead of
// dereferencing null.
std::string name(QAccessibleInterface* node) {
    return node != nullptr ? node->text(QAccessible::Name).toStdString() : "(none)";
}

// Looks at direct children only and returns the first match, or null. An empty text matches any
// name, which is how list() finds a list by its role alone.
QAccessibleInterface* child_named(QAccessibleInterface& parent, QAccessible::Role role, const std::string& text) {
    for (int index = 0; index < parent.childCount(); ++index) {
        QAccessibleInterface* child = parent.child(index);
        if (child != nullptr && child->role() == role && (text.empty() || name(child) == text)) {
            return child;
        }
    }
    return nullptr;
}

// The window shown with accessibility on, as the test's bus switches it on for a screen reader, and what it
// tells recorded above instead of sent.
class AccessibleTest : public ::testing::Test {
protected:
    // The shown window is a member and so exists before this body runs: what it told while being
    // built is not recorded.
    AccessibleTest() { previous_ = QAccessible::installUpdateHandler(hear); }
    // Runs before the members are destroyed, so the window's own teardown no longer reaches
    // hear().
    ~AccessibleTest() override { QAccessible::installUpdateHandler(previous_); }

    void SetUp() override {
        ASSERT_TRUE(shown.started());
        // Qt passes on no updates while accessibility is inactive, and it becomes active only some
        // time after the start, so the test has to wait for it.
        ASSERT_TRUE(shown.until([] { return QAccessible::isActive(); }, 10000)) << "no accessibility bus";
        // The tests count events exactly, so whatever was told while waiting must not be among
        // them.
        told().clear();
    }

    // Walks from Qt's application node to the window bearing the program's title, anew on each
    // call.
    QAccessibleInterface& frame() {
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QAccessibleInterface* window = child_named(*application, QAccessible::Window, std::string(FENSTER_TITEL));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The texts the window drew itself: the frame's children that stand for no widget.
    std::vector<QAccessibleInterface*> drawn_texts() {
        std::vector<QAccessibleInterface*> texts;
        QAccessibleInterface& window = frame();
        for (int index = 0; index < window.childCount(); ++index) {
            QAccessibleInterface* child = window.child(index);
            if (child->object() == nullptr) {
                EXPECT_EQ(child->role(), QAccessible::StaticText);
                // Both directions must agree: the child found at an index has to report that same
                // index.
                EXPECT_EQ(window.indexOfChild(child), index);
                texts.push_back(child);
            }
        }
        return texts;
    }

    // Goes through the group named after the colleague, such as "Kollege 1", because the search
    // for the list itself goes by role and would not tell one colleague's list from another's.
    QAccessibleInterface& list(int colleague) {
        QAccessibleInterface* group =
            child_named(frame(), QAccessible::Grouping, "Kollege " + std::to_string(colleague));
        QAccessibleInterface* found = group != nullptr ? child_named(*group, QAccessible::List, "") : nullptr;
        EXPECT_NE(found, nullptr);
        return *found;
    }

    DEMO_SHOWN shown;
    // Refers into `shown`, which therefore has to be declared before it.
    DEMO_WINDOW& demo = shown.demo;

private:
    QAccessible::UpdateHandler previous_ = nullptr;
};

// Follows the panel through a login, a plain repaint and a logout. Comparing ids rather than texts
// shows whether a child was kept or replaced by another with the same words.
TEST_F(AccessibleTest, PanelTextsAreTheFramesChildrenAndToldOnlyWhenTheyChange) {
    EXPECT_EQ(frame().role(), QAccessible::Window);
    EXPECT_EQ(name(&frame()), FENSTER_TITEL);
    std::vector<QAccessibleInterface*> texts = drawn_texts();
    ASSERT_EQ(texts.size(), 1u);
    QAccessibleInterface* heading = texts[0];
    EXPECT_EQ(name(heading), "Plaudertor");
    EXPECT_EQ(heading->textInterface()->text(0, -1).toStdString(), "Plaudertor");
    // Where it was drawn: inside the panel's white box.
    const QRect panel = QRect(290, 15, 120, 95).translated(frame().rect().topLeft());
    EXPECT_TRUE(panel.contains(heading->rect())) << heading->rect().x() << "," << heading->rect().y();
    // An id can still be looked up after its child is gone, which a kept pointer would not allow.
    const QAccessible::Id heading_id = QAccessible::uniqueId(heading);

    demo[1].anmelden.click();
    texts = drawn_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(name(texts[1]), "1 angemeldet");
    EXPECT_EQ(QAccessible::uniqueId(texts[0]), heading_id) << "the heading drawn again is the same child";
    const QAccessible::Id line_id = QAccessible::uniqueId(texts[1]);
    std::vector<TOLD> created = told_of(QAccessible::ObjectCreated);
    // The record was empty before the click and the heading kept its child, so exactly two are
    // left: first the panel's text, then the line in the list.
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ((std::pair{created[0].role, created[0].text}), (std::pair{QAccessible::StaticText, std::string("1 angemeldet")}));
    EXPECT_EQ((std::pair{created[1].role, created[1].text}), (std::pair{QAccessible::ListItem, std::string("1 neu im chat")}));

    // Uncovered and repainted: nothing changed, so nothing is told.
    told().clear();
    shown.fenster.invalidate();
    WEL_APPLICATION::process_pending_messages();
    WEL_APPLICATION::process_pending_messages();
    EXPECT_TRUE(told_of(QAccessible::ObjectCreated).empty());
    EXPECT_TRUE(told_of(QAccessible::ObjectDestroyed).empty());
    texts = drawn_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(QAccessible::uniqueId(texts[1]), line_id);

    demo[1].abmelden.click();
    const std::vector<TOLD> destroyed = told_of(QAccessible::ObjectDestroyed);
    ASSERT_EQ(destroyed.size(), 1u);
    // The name could still be read on delivery, so the event is told before the child is deleted.
    EXPECT_EQ(destroyed[0].text, "1 angemeldet");
    EXPECT_EQ(QAccessible::accessibleInterface(line_id), nullptr) << "the gone text's child is gone";
    texts = drawn_texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(QAccessible::uniqueId(texts[0]), heading_id);
}

// Checks twelve lines with the list scrolled, so that some lie above the visible part, then the
// order of the selection events, then the event for an added line.
TEST_F(AccessibleTest, ListLinesAreItemsAtTheirPlacesWithTheSelectionTold) {
    WEL_SINGLE_SELECTION_LIST_BOX& liste = demo[1].liste;
    for (int line = 0; line < 12; ++line) {
        liste.add_string("Zeile " + std::to_string(line));
    }
    liste.set_top_index(4);
    QAccessibleInterface& items = list(1);
    ASSERT_EQ(items.childCount(), 12);
    const QRect box = items.rect();
    for (int line = 0; line < 12; ++line) {
        SCOPED_TRACE(line);
        QAccessibleInterface* item = items.child(line);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item, items.child(line)) << "asked again, the same item";
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(name(item), "Zeile " + std::to_string(line));
        EXPECT_EQ(items.indexOfChild(item), line);
        EXPECT_EQ(item->parent(), &items);
        const QRect row = item->rect();
        EXPECT_EQ(row.top(), box.top() + 1 + (line - 4) * liste.line_height());
        EXPECT_EQ(row.height(), liste.line_height());
        const bool shown_now = line >= 4 && line < 4 + liste.visible_lines();
        EXPECT_EQ(item->state().offscreen, !shown_now);
        // A scrolled-out line still has a rectangle, but asking for the child at that point must
        // find nothing.
        EXPECT_EQ(items.childAt(row.center().x(), row.center().y()), shown_now ? item : nullptr);
    }

    told().clear();
    liste.select_item(5);
    liste.select_item(7);
    EXPECT_FALSE(items.child(5)->state().selected);
    EXPECT_TRUE(items.child(7)->state().selected);
    std::vector<std::pair<QAccessible::Event, std::string>> selection;
    for (const TOLD& event : told()) {
        selection.emplace_back(event.type, event.text);
    }
    const std::vector<std::pair<QAccessible::Event, std::string>> expected = {
        {QAccessible::SelectionAdd, "Zeile 5"},
        {QAccessible::SelectionRemove, "Zeile 5"},
        {QAccessible::SelectionAdd, "Zeile 7"},
    };
    EXPECT_EQ(selection, expected);

    told().clear();
    liste.add_string("neu");
    const std::vector<TOLD> created = told_of(QAccessible::ObjectCreated);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].text, "neu");
    EXPECT_EQ(created[0].id, QAccessible::uniqueId(items.child(12)));
}

TEST_F(AccessibleTest, ALongListKeepsOnlyTheItemsAskedForLately) {
    WEL_SINGLE_SELECTION_LIST_BOX& liste = demo[1].liste;
    constexpr int lines = 2000;
    for (int line = 0; line < lines; ++line) {
        liste.add_string("Zeile " + std::to_string(line));
    }
    QAccessibleInterface& items = list(1);
    // Only the id is kept, since the item behind it is expected to be deleted during the loop.
    const QAccessible::Id first = QAccessible::uniqueId(items.child(0));
    QAccessible::Id last = 0;
    for (int line = 1; line < lines; ++line) {
        last = QAccessible::uniqueId(items.child(line));
    }
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr) << "an item not asked for lately is dropped";
    EXPECT_EQ(QAccessible::uniqueId(items.child(lines - 1)), last) << "a recent one is kept";
    EXPECT_EQ(name(items.child(0)), "Zeile 0") << "and a dropped one is made anew when asked for";
}

} // namespace
