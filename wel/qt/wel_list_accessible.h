#pragma once

#include <QAccessibleWidget>

#include <utility>
#include <vector>

class WEL_LIST_WIDGET;

// A list box as screen readers see it: a list whose children are its lines, one item per line, in
// arrival order. A line gets its item only when something asks for it, and only the most recently asked
// for keep theirs, so that a list of any length costs a screen reader's reading, not its length. Tells
// when a line arrives and when the selection moves; what a line says is the list widget's.
class WEL_LIST_ACCESSIBLE : public QAccessibleWidget {
public:
    explicit WEL_LIST_ACCESSIBLE(WEL_LIST_WIDGET& list);
    ~WEL_LIST_ACCESSIBLE() override;
    WEL_LIST_ACCESSIBLE(const WEL_LIST_ACCESSIBLE&) = delete;
    WEL_LIST_ACCESSIBLE& operator=(const WEL_LIST_ACCESSIBLE&) = delete;

    // Called by the list widget after the change, while a screen reader listens; otherwise they cost a test.
    static void line_added(WEL_LIST_WIDGET& list);
    static void selection_moved(WEL_LIST_WIDGET& list, int before);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessible::State state() const override;

private:
    WEL_LIST_WIDGET& list_;
    // Line number and item identifier of the lines that have an item, least recently asked for first; the
    // accessibility cache owns the items.
    mutable std::vector<std::pair<int, QAccessible::Id>> items_;
};
