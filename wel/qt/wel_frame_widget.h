#pragma once

#include "wel/qt/wel_frame_extents.h"

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QGroupBox;
class WEL_FRAME_WINDOW;

// The toolkit window behind a frame window: its client area, which keeps every control at the place it was
// given, erases to the class background and has the window paint what it draws itself. Keys no control
// used end here: no focus travel by Tab, no shortcuts. What to paint and what a command means is the
// window's.
class WEL_FRAME_WIDGET : public QWidget {
public:
    WEL_FRAME_WIDGET(WEL_FRAME_WINDOW& owner, const QString& title);

    // Takes a control's widget in at its place. A control inside a group box's rectangle becomes the
    // group box's child, so that what reads the window sees which colleague a control belongs to.
    void adopt(QWidget& widget, const QRect& place);

    // Paints at once, outside a paint request, what a client context was asked to draw.
    void paint_now(const QRect& area, const std::vector<std::function<void(QPainter&)>>& drawing);

    // A text the window drew, and where, for assistive technology; a filled rectangle wipes out what it
    // covers, as it does on screen.
    struct DRAWN_TEXT {
        QRect place;
        QString text;
    };
    void note_rectangle(const QRect& place);
    void note_text(const QRect& place, const QString& text);
    const std::vector<DRAWN_TEXT>& drawn_texts() const { return drawn_texts_; }

    WEL_FRAME_EXTENTS& frame_extents() { return frame_extents_; }
    // Makes the outer size, frame included, the one the window was given.
    void fit(const QMargins& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void paint_erased(QPainter& painter, const QRegion& region);

    WEL_FRAME_WINDOW& owner_;
    std::vector<QPointer<QGroupBox>> group_boxes_;
    const std::vector<std::function<void(QPainter&)>>* pending_ = nullptr;
    QRect pending_area_;
    std::vector<DRAWN_TEXT> drawn_texts_;
    WEL_FRAME_EXTENTS frame_extents_;
};
