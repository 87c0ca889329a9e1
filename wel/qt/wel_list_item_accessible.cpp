#include "wel/qt/wel_list_item_accessible.h"

#include "wel/qt/wel_list_widget.h"
#include "wel/qt/wel_toolkit.h"

#include <QWindow>

WEL_LIST_ITEM_ACCESSIBLE::WEL_LIST_ITEM_ACCESSIBLE(WEL_LIST_WIDGET& list, int row) : list_(&list), row_(row) {}

bool WEL_LIST_ITEM_ACCESSIBLE::isValid() const {
    return list_ != nullptr && row_ < list_->count();
}

// No object of its own: an event about a line names it by its identifier, not by the list's widget.
QObject* WEL_LIST_ITEM_ACCESSIBLE::object() const {
    return nullptr;
}

QWindow* WEL_LIST_ITEM_ACCESSIBLE::window() const {
    return list_ != nullptr ? list_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* WEL_LIST_ITEM_ACCESSIBLE::parent() const {
    return list_ != nullptr ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
}

QAccessibleInterface* WEL_LIST_ITEM_ACCESSIBLE::child(int) const {
    return nullptr;
}

int WEL_LIST_ITEM_ACCESSIBLE::childCount() const {
    return 0;
}

int WEL_LIST_ITEM_ACCESSIBLE::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* WEL_LIST_ITEM_ACCESSIBLE::childAt(int, int) const {
    return nullptr;
}

QString WEL_LIST_ITEM_ACCESSIBLE::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    return wel_toolkit::to_qt(list_->line(row_));
}

void WEL_LIST_ITEM_ACCESSIBLE::setText(QAccessible::Text, const QString&) {}

QRect WEL_LIST_ITEM_ACCESSIBLE::rect() const {
    if (!isValid()) {
        return {};
    }
    const QWidget& lines = *list_->viewport();
    const QPoint top_left = lines.mapToGlobal(QPoint(0, (row_ - list_->top()) * list_->line_height()));
    return {top_left, QSize(lines.width(), list_->line_height())};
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
    state.selected = row_ == list_->selected();
    state.focused = state.selected && list_->hasFocus();
    const bool shown = row_ >= list_->top() && row_ < list_->top() + list_->rows();
    state.invisible = !shown || !list_->isVisible();
    state.offscreen = !shown;
    return state;
}
