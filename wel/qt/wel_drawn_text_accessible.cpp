/*
 * Answers a screen reader's questions about one drawn text from the string and place stored at
 * construction. The place is relative to the owning widget and mapped to the screen at each call,
 * so the answers follow a moved window. Once that widget is gone the object is invalid and its
 * rectangles are empty, though its words can still be read.
 */
#include "wel/qt/wel_drawn_text_accessible.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <utility>

WEL_DRAWN_TEXT_ACCESSIBLE::WEL_DRAWN_TEXT_ACCESSIBLE(QWidget& frame, const QRect& place, QString text)
    : WEL_LEAF_ACCESSIBLE(frame), place_(place), text_(std::move(text)) {}

bool WEL_DRAWN_TEXT_ACCESSIBLE::isValid() const {
    return owner() != nullptr;
}

QString WEL_DRAWN_TEXT_ACCESSIBLE::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? text_ : QString();
}

QRect WEL_DRAWN_TEXT_ACCESSIBLE::rect() const {
    if (owner() == nullptr) {
        return {};
    }
    return {owner()->mapToGlobal(place_.topLeft()), place_.size()};
}

QAccessible::Role WEL_DRAWN_TEXT_ACCESSIBLE::role() const {
    return QAccessible::StaticText;
}

QAccessible::State WEL_DRAWN_TEXT_ACCESSIBLE::state() const {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = owner() == nullptr || !owner()->isVisible();
    return state;
}

void* WEL_DRAWN_TEXT_ACCESSIBLE::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: with two base classes the text interface lies at another address than the
    // object, and a void pointer can't be adjusted later.
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
}

void WEL_DRAWN_TEXT_ACCESSIBLE::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int WEL_DRAWN_TEXT_ACCESSIBLE::selectionCount() const {
    return 0;
}

void WEL_DRAWN_TEXT_ACCESSIBLE::addSelection(int, int) {}

void WEL_DRAWN_TEXT_ACCESSIBLE::removeSelection(int) {}

void WEL_DRAWN_TEXT_ACCESSIBLE::setSelection(int, int, int) {}

int WEL_DRAWN_TEXT_ACCESSIBLE::cursorPosition() const {
    return 0;
}

void WEL_DRAWN_TEXT_ACCESSIBLE::setCursorPosition(int) {}

QString WEL_DRAWN_TEXT_ACCESSIBLE::text(int startOffset, int endOffset) const {
    // Start is clamped first because it is the lower bound for end. In "Hello", 1 to -1 gives
    // "ello", 2 to 99 gives "llo" and 3 to 1 gives nothing.
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, text_.size());
    const qsizetype end =
        endOffset < 0 ? text_.size() : std::clamp<qsizetype>(endOffset, start, text_.size());
    return text_.mid(start, end - start);
}

int WEL_DRAWN_TEXT_ACCESSIBLE::characterCount() const {
    return int(text_.size());
}

// The text is drawn in the application's font from the left of its place, as the device context draws it.
QRect WEL_DRAWN_TEXT_ACCESSIBLE::characterRect(int offset) const {
    if (owner() == nullptr || offset < 0 || offset >= text_.size()) {
        return {};
    }
    const QFontMetrics metrics(QApplication::font());
    // The left edge is the width of all that comes before: for offset 2 in "Hello", the width of
    // "He".
    const int left = metrics.horizontalAdvance(text_.left(offset));
    const int width = metrics.horizontalAdvance(text_.mid(offset, 1));
    return {owner()->mapToGlobal(place_.topLeft() + QPoint(left, 0)), QSize(width, place_.height())};
}

// Takes screen coordinates, as characterRect returns them. Without an owner each rectangle is
// empty, so the result is -1.
int WEL_DRAWN_TEXT_ACCESSIBLE::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

void WEL_DRAWN_TEXT_ACCESSIBLE::scrollToSubstring(int, int) {}

// The whole text is one run without attributes, whatever offset is asked about.
QString WEL_DRAWN_TEXT_ACCESSIBLE::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
