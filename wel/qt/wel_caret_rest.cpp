#include "wel/qt/wel_caret_rest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace {

constexpr int blinking_ms = 10000;

} // namespace

WEL_CARET_REST::WEL_CARET_REST(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(blinking_ms);
    // Nothing blinks before a control takes the focus, which starts the timer.
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { rest(); });
}

bool WEL_CARET_REST::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        if (resting_) {
            resting_ = false;
            QGuiApplication::styleHints()->setCursorFlashTime(flash_time_);
        }
        timer_.start();
        break;
    default:
        break;
    }
    return false;
}

void WEL_CARET_REST::rest() {
    resting_ = true;
    flash_time_ = QGuiApplication::styleHints()->cursorFlashTime();
    // A flash time of 0 leaves the caret shown, without a timer.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}
