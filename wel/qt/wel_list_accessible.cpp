#include "wel/qt/wel_list_accessible.h"

#include "wel/qt/wel_list_item_accessible.h"
#include "wel/qt/wel_list_widget.h"

#include <algorithm>

namespace {

// Enough for a screen reader's view of a list and the lines it was told of lately; an item dropped is made
// anew when asked for again.
constexpr std::size_t kept_items = 256;

WEL_LIST_ACCESSIBLE* interface_of(WEL_LIST_WIDGET& list) {
    if (!QAccessible::isActive()) {
        return nullptr;
    }
    return dynamic_cast<WEL_LIST_ACCESSIBLE*>(QAccessible::queryAccessibleInterface(&list));
}

} // namespace

WEL_LIST_ACCESSIBLE::WEL_LIST_ACCESSIBLE(WEL_LIST_WIDGET& list)
    : QAccessibleWidget(&list, QAccessible::List), list_(list) {}

// Runs while the list widget is being destroyed, or when the cache goes at the end of the process: the
// widget may be half gone, so only the cache is touched.
WEL_LIST_ACCESSIBLE::~WEL_LIST_ACCESSIBLE() {
    for (const auto& item : items_) {
        QAccessible::deleteAccessibleInterface(item.second);
    }
}

void WEL_LIST_ACCESSIBLE::line_added(WEL_LIST_WIDGET& list) {
    if (WEL_LIST_ACCESSIBLE* self = interface_of(list)) {
        QAccessibleEvent created(self->child(list.count() - 1), QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
}

void WEL_LIST_ACCESSIBLE::selection_moved(WEL_LIST_WIDGET& list, int before) {
    WEL_LIST_ACCESSIBLE* self = interface_of(list);
    if (self == nullptr) {
        return;
    }
    if (QAccessibleInterface* left = self->child(before)) {
        QAccessibleEvent removed(left, QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&removed);
    }
    if (QAccessibleInterface* chosen = self->child(list.selected())) {
        QAccessibleEvent added(chosen, QAccessible::SelectionAdd);
        QAccessible::updateAccessibility(&added);
        // A screen reader follows the focus to the line the person moved to.
        if (list.hasFocus()) {
            QAccessibleEvent focus(chosen, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

int WEL_LIST_ACCESSIBLE::childCount() const {
    return list_.count();
}

QAccessibleInterface* WEL_LIST_ACCESSIBLE::child(int index) const {
    if (index < 0 || index >= list_.count()) {
        return nullptr;
    }
    auto found = std::find_if(items_.begin(), items_.end(), [index](const auto& item) { return item.first == index; });
    QAccessible::Id id = 0;
    if (found != items_.end()) {
        id = found->second;
        items_.erase(found);
    } else {
        if (items_.size() == kept_items) {
            QAccessible::deleteAccessibleInterface(items_.front().second);
            items_.erase(items_.begin());
        }
        id = QAccessible::registerAccessibleInterface(new WEL_LIST_ITEM_ACCESSIBLE(list_, index));
    }
    items_.emplace_back(index, id);
    return QAccessible::accessibleInterface(id);
}

int WEL_LIST_ACCESSIBLE::indexOfChild(const QAccessibleInterface* child) const {
    const auto* item = dynamic_cast<const WEL_LIST_ITEM_ACCESSIBLE*>(child);
    return item != nullptr && item->list() == &list_ ? item->row() : -1;
}

QAccessibleInterface* WEL_LIST_ACCESSIBLE::childAt(int x, int y) const {
    const QPoint inside = list_.viewport()->mapFromGlobal(QPoint(x, y));
    if (!list_.viewport()->rect().contains(inside)) {
        return nullptr;
    }
    return child(list_.top() + inside.y() / list_.line_height());
}

QAccessibleInterface* WEL_LIST_ACCESSIBLE::focusChild() const {
    return list_.hasFocus() ? child(list_.selected()) : nullptr;
}

QAccessible::State WEL_LIST_ACCESSIBLE::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    return state;
}
