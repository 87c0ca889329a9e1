#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QWidget;

// A part of a widget that a screen reader sees as an object of its own but that is no widget: it has no
// children, no Qt object, and belongs to the widget it is drawn in, whose interface is its parent. What it
// is, says and where it lies are left to subclasses.
class WEL_LEAF_ACCESSIBLE : public QAccessibleInterface {
public:
    // No object of its own: an event about it names it by its identifier, not by a widget.
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // Read only.
    void setText(QAccessible::Text t, const QString& text) override;

protected:
    explicit WEL_LEAF_ACCESSIBLE(QWidget& owner) : owner_(&owner) {}

    // Null once the widget is gone.
    QWidget* owner() const { return owner_; }

private:
    QPointer<QWidget> owner_;
};
