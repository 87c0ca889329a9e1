/*
 * Turns drawing requests on a device context into Qt painting. A request on a context that does
 * not exist is dropped; otherwise the frame, if one is set, is told what is drawn and where, and a
 * closure goes to the native part. That part runs it at once when it has a painter, and otherwise
 * queues it and widens the area to repaint.
 */
#include "wel/wel_dc.h"

#include "wel/common/wel_scaling.h"
#include "wel/qt/wel_native.h"
#include "wel/qt/wel_toolkit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>


WEL_DC::WEL_DC() : native_(std::make_unique<NATIVE>()) {}

WEL_DC::~WEL_DC() = default;

void WEL_DC::NATIVE::draw(const QRect& area, std::function<void(QPainter&)> drawing) {
    if (painter != nullptr) {
        drawing(*painter);
    } else {
        deferred_area |= area;
        deferred.push_back(std::move(drawing));
    }
}

void WEL_DC::rectangle(int left, int top, int right, int bottom) {
    if (!exists_ || right <= left || bottom <= top) {
        return;
    }
    const QRect area(left, top, right - left, bottom - top);
    if (native_->frame != nullptr) {
        native_->frame->note_rectangle(area);
    }
    // Drawn in the screen's pixels, corners rounded to the nearest one, so that the outline is as wide on
    // every side at every scale: one logical pixel, never thinner than one screen pixel.
    native_->draw(area, [area](QPainter& painter) {
        const qreal ratio = painter.device()->devicePixelRatioF();
        const auto on_screen = [ratio](int logical) { return wel_scaling::scaled(logical, ratio); };
        // These QRect corners are inclusive, hence the - 1: at ratio 2, edges 10 and 20 give
        // pixels 20 to 39.
        const QRect outer(QPoint(on_screen(area.left()), on_screen(area.top())),
                          QPoint(on_screen(area.left() + area.width()) - 1, on_screen(area.top() + area.height()) - 1));
        const int pen = wel_scaling::pen(ratio);
        painter.save();
        // Cancels the device's own scaling, so that the coordinates below are screen pixels.
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.fillRect(outer, Qt::black);
        painter.fillRect(outer.adjusted(pen, pen, -pen, -pen), Qt::white);
        painter.restore();
    });
}

void WEL_DC::text_out(int x, int y, std::string_view text) {
    if (!exists_) {
        return;
    }
    const QString shown = wel_toolkit::to_qt(text);
    const QFontMetrics metrics(QApplication::font());
    const QRect area(x, y, metrics.horizontalAdvance(shown), metrics.height());
    if (native_->frame != nullptr) {
        native_->frame->note_text(area, shown);
    }
    const QColor background = wel_toolkit::to_qt(background_);
    // Everything is captured by value, since a queued closure runs after this call has returned.
    native_->draw(area, [area, shown, background, ascent = metrics.ascent()](QPainter& painter) {
        painter.fillRect(area, background);
        painter.setPen(Qt::black);
        painter.setFont(QApplication::font());
        // drawText places the baseline, so the ascent is added to the top edge.
        painter.drawText(QPoint(area.left(), area.top() + ascent), shown);
    });
}
