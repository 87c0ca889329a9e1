/*
 * Gives the answers shared by accessible objects that have neither children nor a QObject. Parent
 * and window are looked up through a guarded pointer to the owning widget, so both are null once
 * it is destroyed.
 */
#include "wel/qt/wel_leaf_accessible.h"

#include <QWidget>
#include <QWindow>

QObject* WEL_LEAF_ACCESSIBLE::object() const {
    return nullptr;
}

QWindow* WEL_LEAF_ACCESSIBLE::window() const {
    // Also null while the top-level widget has no native window yet.
    return owner_ != nullptr ? owner_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* WEL_LEAF_ACCESSIBLE::parent() const {
    return owner_ != nullptr ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
}

QAccessibleInterface* WEL_LEAF_ACCESSIBLE::child(int) const {
    return nullptr;
}

int WEL_LEAF_ACCESSIBLE::childCount() const {
    return 0;
}

int WEL_LEAF_ACCESSIBLE::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* WEL_LEAF_ACCESSIBLE::childAt(int, int) const {
    return nullptr;
}

void WEL_LEAF_ACCESSIBLE::setText(QAccessible::Text, const QString&) {}
