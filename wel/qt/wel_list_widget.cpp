#include "wel/qt/wel_list_widget.h"

#include "wel/common/wel_text.h"
#include "wel/qt/wel_list_accessible.h"
#include "wel/qt/wel_toolkit.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int wheel_lines = 3;
constexpr int text_inset = 2;
// No line is laid out beyond this many bytes, whatever its characters: drawing cost must not grow with a
// line's length.
constexpr std::size_t drawn_bytes = 1024;

// What of a line a row of the given width can show. The part grows until it reaches past the row, so
// that a row costs what it shows: a colour emoji is decoded each time it is measured.
QString shown_part(std::string_view line, const QFontMetrics& metrics, int width) {
    for (std::size_t bytes = 64;; bytes *= 2) {
        const std::size_t kept = wel_text::whole_characters(line, bytes);
        QString part = wel_toolkit::to_qt(line.substr(0, kept));
        if (kept == line.size() || bytes >= drawn_bytes || metrics.horizontalAdvance(part) > width) {
            return part;
        }
    }
}

} // namespace

WEL_LIST_WIDGET::WEL_LIST_WIDGET() {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    line_height_ = std::max(1, fontMetrics().height());
}

void WEL_LIST_WIDGET::trim_height() {
    const int border = 2 * frameWidth();
    rows_ = std::max(1, (height() - border) / line_height_);
    resize(width(), rows_ * line_height_ + border);
    update_scrollbar();
}

void WEL_LIST_WIDGET::add_line(std::string_view line) {
    lines_.add(line);
    update_scrollbar_soon();
    if (count() - top_ <= rows_) {
        viewport()->update(0, (count() - 1 - top_) * line_height_, viewport()->width(), line_height_);
    }
    WEL_LIST_ACCESSIBLE::line_added(*this);
}

std::string_view WEL_LIST_WIDGET::line(int index) const {
    return index < 0 ? std::string_view() : lines_.line(std::size_t(index));
}

void WEL_LIST_WIDGET::set_top(int index) {
    const int top = std::clamp(index, 0, std::max(0, count() - rows_));
    if (top != top_) {
        const int moved = top_ - top;
        top_ = top;
        update_scrollbar_soon();
        // What stays in view moves on screen; only the rows that come into view are drawn anew.
        if (std::abs(moved) < rows_) {
            viewport()->scroll(0, moved * line_height_);
        } else {
            viewport()->update();
        }
    }
}

void WEL_LIST_WIDGET::select(int index) {
    const int selected = index >= 0 && index < count() ? index : -1;
    if (selected != selected_) {
        const int before = selected_;
        selected_ = selected;
        viewport()->update();
        WEL_LIST_ACCESSIBLE::selection_moved(*this, before);
    }
}

bool WEL_LIST_WIDGET::scrollbar_shown() const {
    return count() > rows_;
}

// Qt queues work of its own for every change of a scroll bar's range; the bar follows on the next turn of
// the event loop, once, however many lines came meanwhile.
void WEL_LIST_WIDGET::update_scrollbar_soon() {
    if (!scrollbar_behind_) {
        scrollbar_behind_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                scrollbar_behind_ = false;
                update_scrollbar();
            },
            Qt::QueuedConnection);
    }
}

void WEL_LIST_WIDGET::update_scrollbar() {
    // The scroll area shows and hides the bar when its range changes; moving it lands in set_top again,
    // where it changes nothing.
    QScrollBar& bar = *verticalScrollBar();
    bar.setRange(0, std::max(0, count() - rows_));
    bar.setPageStep(rows_);
    bar.setSingleStep(1);
    bar.setValue(top_);
}

void WEL_LIST_WIDGET::scrollContentsBy(int, int) {
    set_top(verticalScrollBar()->value());
}

void WEL_LIST_WIDGET::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int width = viewport()->width();
    const QPalette& colours = palette();
    // Only the rows asked for: a new line repaints its own row, not the long ones above it.
    const QRect asked = event->rect();
    const int first = top_ + std::max(0, asked.top() / line_height_);
    const int last = std::min({count(), top_ + rows_, top_ + asked.bottom() / line_height_ + 1});
    for (int index = first; index < last; ++index) {
        const QRect row(0, (index - top_) * line_height_, width, line_height_);
        if (index == selected_) {
            painter.fillRect(row, colours.brush(QPalette::Highlight));
            painter.setPen(colours.color(QPalette::HighlightedText));
        } else {
            painter.setPen(colours.color(QPalette::Text));
        }
        const QString text = shown_part(line(index), painter.fontMetrics(), width - text_inset);
        // A line never paints into its neighbours, whatever its characters reach for.
        painter.setClipRect(row);
        painter.drawText(row.adjusted(text_inset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         text);
        painter.setClipping(false);
    }
    if (hasFocus()) {
        const int caret = std::max(selected_, 0);
        if (caret >= top_ && caret < top_ + rows_) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = QRect(0, (caret - top_) * line_height_, width, line_height_);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

int WEL_LIST_WIDGET::line_at(int y) const {
    const int row = y / line_height_;
    const int index = top_ + std::clamp(row, 0, rows_ - 1);
    return index < count() ? index : -1;
}

void WEL_LIST_WIDGET::report() {
    if (on_command) {
        on_command();
    }
}

void WEL_LIST_WIDGET::select_and_report(int index) {
    if (index >= 0 && index != selected_) {
        select(index);
        if (selected_ < top_) {
            set_top(selected_);
        } else if (selected_ >= top_ + rows_) {
            set_top(selected_ - rows_ + 1);
        }
        report();
    }
}

void WEL_LIST_WIDGET::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        select_and_report(line_at(event->position().toPoint().y()));
    }
}

void WEL_LIST_WIDGET::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        select_and_report(line_at(event->position().toPoint().y()));
    }
}

void WEL_LIST_WIDGET::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        report();
    }
}

void WEL_LIST_WIDGET::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (count() > rows_ && steps != 0) {
        set_top(top_ - wheel_lines * steps);
    }
    event->accept();
}

void WEL_LIST_WIDGET::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        if (selected_ >= 0) {
            QApplication::clipboard()->setText(wel_toolkit::to_qt(line(selected_)));
        }
        return;
    }
    const int current = selected_;
    switch (event->key()) {
    case Qt::Key_Up:
        select_and_report(std::max(current - 1, 0));
        break;
    case Qt::Key_Down:
        select_and_report(std::min(current + 1, count() - 1));
        break;
    case Qt::Key_PageUp:
        select_and_report(std::max(current - (rows_ - 1), 0));
        break;
    case Qt::Key_PageDown:
        select_and_report(std::min(std::max(current, 0) + rows_ - 1, count() - 1));
        break;
    case Qt::Key_Home:
        select_and_report(count() > 0 ? 0 : -1);
        break;
    case Qt::Key_End:
        select_and_report(count() - 1);
        break;
    default:
        event->ignore();
    }
}

void WEL_LIST_WIDGET::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    report();
}

void WEL_LIST_WIDGET::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    report();
}
