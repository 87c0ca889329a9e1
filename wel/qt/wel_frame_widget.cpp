#include "wel/qt/wel_frame_widget.h"

#include "wel/qt/wel_frame_accessible.h"
#include "wel/qt/wel_native.h"
#include "wel/wel_frame_window.h"
#include "wel/wel_paint_dc.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

WEL_FRAME_WIDGET::WEL_FRAME_WIDGET(WEL_FRAME_WINDOW& owner, const QString& title)
    : owner_(owner), frame_extents_(*this, [this](const QMargins& frame) { fit(frame); }) {
    setWindowTitle(title);
    // What is not erased keeps what was drawn there before, as on a window system without compositing: a
    // client context draws over it, and the class background is filled in by the paint request alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Focus moves to a control only by a click on it; until one is clicked, the window keeps it itself.
    setFocusPolicy(Qt::ClickFocus);
}

void WEL_FRAME_WIDGET::adopt(QWidget& widget, const QRect& place) {
    QWidget* parent = this;
    for (const QPointer<QGroupBox>& box : group_boxes_) {
        if (box != nullptr && box->geometry().contains(place)) {
            parent = box;
        }
    }
    widget.setParent(parent);
    widget.setGeometry(place.translated(-parent->mapTo(this, QPoint(0, 0))));
    if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        // Controls made before their group box move into it as well.
        for (QObject* child : children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            if (sibling != nullptr && sibling != box && place.contains(sibling->geometry())) {
                sibling->setParent(box);
                sibling->move(sibling->pos() - place.topLeft());
                sibling->show();
            }
        }
        group_boxes_.emplace_back(box);
    }
    widget.show();
}

void WEL_FRAME_WIDGET::fit(const QMargins& frame) {
    resize(std::max(1, owner_.width() - frame.left() - frame.right()),
           std::max(1, owner_.height() - frame.top() - frame.bottom()));
}

void WEL_FRAME_WIDGET::paint_now(const QRect& area, const std::vector<std::function<void(QPainter&)>>& drawing) {
    if (!isVisible() || area.isEmpty()) {
        return;
    }
    pending_ = &drawing;
    pending_area_ = area;
    repaint(area);
    pending_ = nullptr;
    // Qt paints nothing while the window is not exposed (minimised, say); what was drawn changed all the same.
    WEL_FRAME_ACCESSIBLE::texts_drawn(*this);
}

void WEL_FRAME_WIDGET::note_rectangle(const QRect& place) {
    std::erase_if(drawn_texts_, [&](const DRAWN_TEXT& drawn) { return place.contains(drawn.place); });
}

void WEL_FRAME_WIDGET::note_text(const QRect& place, const QString& text) {
    std::erase_if(drawn_texts_, [&](const DRAWN_TEXT& drawn) { return place.contains(drawn.place); });
    drawn_texts_.push_back({place, text});
}

void WEL_FRAME_WIDGET::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (pending_ != nullptr) {
        // The toolkit may repaint more than the client context drew: whatever else it asks for is a paint
        // request like any other.
        paint_erased(painter, event->region() - pending_area_);
        painter.setClipRegion(pending_area_);
        for (const auto& drawing : *pending_) {
            drawing(painter);
        }
    } else {
        paint_erased(painter, event->region());
    }
    WEL_FRAME_ACCESSIBLE::texts_drawn(*this);
}

void WEL_FRAME_WIDGET::paint_erased(QPainter& painter, const QRegion& region) {
    if (region.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRegion(region);
    const WEL_COLOR_REF background = owner_.class_background().color();
    painter.fillRect(rect(), QColor(background.red(), background.green(), background.blue()));
    WEL_PAINT_DC paint_dc;
    paint_dc.native().frame = this;
    paint_dc.native().painter = &painter;
    const QRect bounds = region.boundingRect();
    owner_.paint(paint_dc, WEL_RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1});
    painter.restore();
}

void WEL_FRAME_WIDGET::closeEvent(QCloseEvent* event) {
    event->accept();
}

bool WEL_FRAME_WIDGET::focusNextPrevChild(bool) {
    return false;
}
