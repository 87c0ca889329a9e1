#pragma once

#include "wel/qt/wel_leaf_accessible.h"

#include <QAccessibleInterface>
#include <QRect>
#include <QString>

class QWidget;

// A text the window drew on its client area itself (the status panel's lines), as a screen reader reads
// it: a static text with its words and its place, readable as text as well. It stands for one drawing of
// one text at one place and never changes; when the drawing changes, the frame's interface replaces it.
// Which texts there are is the frame's interface's business.
class WEL_DRAWN_TEXT_ACCESSIBLE : public WEL_LEAF_ACCESSIBLE, public QAccessibleTextInterface {
public:
    WEL_DRAWN_TEXT_ACCESSIBLE(QWidget& frame, const QRect& place, QString text);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Read only, with neither caret nor selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    const QRect& place() const { return place_; }
    const QString& drawn() const { return text_; }

private:
    QRect place_;
    QString text_;
};
