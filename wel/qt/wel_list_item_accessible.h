#pragma once

#include "wel/qt/wel_leaf_accessible.h"

class WEL_LIST_WIDGET;

// One line of a list box as a screen reader sees it: a list item with the line's text, its place on screen
// (also while scrolled out of view, then marked so), and whether it is the selected line. Made only when
// something asks for it, and dropped again by the list's interface, which owns the choice of which lines
// have one; the line's text stays the list's.
class WEL_LIST_ITEM_ACCESSIBLE : public WEL_LEAF_ACCESSIBLE {
public:
    WEL_LIST_ITEM_ACCESSIBLE(WEL_LIST_WIDGET& list, int row);

    // Null once the list is gone.
    const WEL_LIST_WIDGET* list() const;
    int row() const { return row_; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    int row_;
};
