/*
 * Answers a screen reader's questions about one line from the list widget's state at the time of
 * the call, so scrolling or selecting needs no update here.
 */
#include "wel/qt/wel_list_item_accessible.h"

#include "wel/qt/wel_list_widget.h"
#include "wel/qt/wel_toolkit.h"

WEL_LIST_ITEM_ACCESSIBLE::WEL_LIST_ITEM_ACCESSIBLE(WEL_LIST_WIDGET& list, int row)
    : WEL_LEAF_ACCESSIBLE(list), row_(row) {}

const WEL_LIST_WIDGET* WEL_LIST_ITEM_ACCESSIBLE::list() const {
    // The cast holds because the constructor accepts only a WEL_LIST_WIDGET as owner.
    return static_cast<const WEL_LIST_WIDGET*>(owner());
}

bool WEL_LIST_ITEM_ACCESSIBLE::isValid() const {
    return list() != nullptr && row_ < list()->count();
}

QString WEL_LIST_ITEM_ACCESSIBLE::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    return wel_toolkit::to_qt(list()->line(row_));
}

QRect WEL_LIST_ITEM_ACCESSIBLE::rect() const {
    if (!isValid()) {
        return {};
    }
    const QWidget& lines = *list()->viewport();
    // A row above the top gets a negative y: row 3 with top 5 and 16-pixel lines starts at -32.
    const QPoint top_left = lines.mapToGlobal(QPoint(0, (row_ - list()->top()) * list()->line_height()));
    return {top_left, QSize(lines.width(), list()->line_height())};
}

QAccessible::Role WEL_LIST_ITEM_ACCESSIBLE::role() const {
    return QAccessible::ListItem;
}

QAccessible::State WEL_LIST_ITEM_ACCESSIBLE::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.readOnly = true;
    state.selectable = true;
    state.focusable = true;
    state.selected = row_ == list()->selected();
    // Agrees with the list's focusChild(), which gives the selected line only while the list has
    // the focus.
    state.focused = state.selected && list()->hasFocus();
    const bool shown = row_ >= list()->top() && row_ < list()->top() + list()->rows();
    state.invisible = !shown || !list()->isVisible();
    state.offscreen = !shown;
    return state;
}
