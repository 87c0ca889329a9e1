/*
 * Ties a control to its Qt widget and its parent window. The constructor puts the text where the
 * widget's class keeps it and registers the control; text() looks in the same places, and the
 * destructor deletes and unregisters only while the widget still exists. Position and size are
 * asked of the widget on each call.
 */
#include "wel/wel_control.h"

#include "wel/qt/wel_native.h"
#include "wel/qt/wel_toolkit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace {

// Qt would take an ampersand in a caption as the mark of a keyboard shortcut; the program has none.
QString as_caption(std::string_view text) {
    // "R&D" is stored as "R&&D", which Qt shows as "R&D"; from_caption() must undo exactly this.
    return wel_toolkit::to_qt(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

std::string from_caption(QString caption) {
    return wel_toolkit::from_qt(caption.replace(QLatin1String("&&"), QLatin1String("&")));
}

} // namespace

WEL_CONTROL::WEL_CONTROL(WEL_FRAME_WINDOW& parent, std::unique_ptr<NATIVE> native, std::string_view text)
    : parent_(parent), native_(std::move(native)) {
    const QString caption = as_caption(text);
    QWidget* widget = native_->widget;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(caption);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(caption);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label without a buddy shows ampersands as they are, so its text is neither doubled
        // here nor halved in text().
        label->setText(wel_toolkit::to_qt(text));
    }
    parent_.add_child(*this);
}

WEL_CONTROL::~WEL_CONTROL() {
    // A window that is gone has cleared the pointer: its widgets went with it.
    if (native_->widget != nullptr) {
        delete native_->widget;
        parent_.remove_child(*this);
    }
}

namespace {

QRect place_in_window(const WEL_CONTROL& control) {
    const QWidget* widget = control.native().widget;
    // Once the window is gone, position and size all read as 0.
    if (widget == nullptr) {
        return {};
    }
    // Relative to the top-level window, however deeply the widget is nested; its own pos() would
    // count from its direct parent.
    return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

} // namespace

int WEL_CONTROL::x() const {
    return place_in_window(*this).x();
}

int WEL_CONTROL::y() const {
    return place_in_window(*this).y();
}

int WEL_CONTROL::width() const {
    return place_in_window(*this).width();
}

int WEL_CONTROL::height() const {
    return place_in_window(*this).height();
}

std::string WEL_CONTROL::text() const {
    const QWidget* widget = native_->widget;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return from_caption(button->text());
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return from_caption(box->title());
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return wel_toolkit::from_qt(label->text());
    }
    // Reached for other widget classes, and for a null widget, since qobject_cast passes null
    // through.
    return {};
}
