#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class WEL_LIST_WIDGET;

// One line of a list box as a screen reader sees it: a list item with the line's text, its place on screen
// (also while scrolled out of view, then marked so), and whether it is the selected line. Made only when
// something asks for it, and dropped again by the list's interface, which owns the choice of which lines
// have one; the line's text stays the list's.
class WEL_LIST_ITEM_ACCESSIBLE : public QAccessibleInterface {
public:
    WEL_LIST_ITEM_ACCESSIBLE(WEL_LIST_WIDGET& list, int row);

    const WEL_LIST_WIDGET* list() const { return list_; }
    int row() const { return row_; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<WEL_LIST_WIDGET> list_;
    int row_;
};
