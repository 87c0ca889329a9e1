#include "wel/wel_frame_window.h"

#include "wel/qt/wel_native.h"
#include "wel/qt/wel_toolkit.h"
#include "wel/qt/wel_x11.h"
#include "wel/wel_control.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <optional>

// Without a display the window is still made, on Qt's platform that needs none, and show() leaves it
// hidden: what went wrong is for whoever runs the program to say (WEL_APPLICATION::run).
WEL_FRAME_WINDOW::WEL_FRAME_WINDOW(std::string_view title) : native_(std::make_unique<NATIVE>()) {
    wel_toolkit::open();
    native_->widget = std::make_unique<WEL_FRAME_WIDGET>(*this, wel_toolkit::to_qt(title));
}

WEL_FRAME_WINDOW::~WEL_FRAME_WINDOW() = default;

void WEL_FRAME_WINDOW::resize(int width, int height) {
    width_ = width;
    height_ = height;
    native_->widget->resize(width, height);
}

void WEL_FRAME_WINDOW::show() {
    if (!wel_toolkit::open().empty()) {
        return;
    }
    WEL_FRAME_WIDGET& widget = *native_->widget;
    if (!widget.testAttribute(Qt::WA_WState_Created)) {
        // The frame first, so that the window is made at its final size.
        if (const std::optional<QMargins> frame = widget.frame_extents().ask()) {
            widget.fit(*frame);
        }
        const WEL_ICON icon = class_icon();
        if (icon.side > 0 && icon.rgba.size() == 4 * std::size_t(icon.side) * std::size_t(icon.side)) {
            const QImage image(icon.rgba.data(), icon.side, icon.side, QImage::Format_RGBA8888);
            widget.setWindowIcon(QPixmap::fromImage(image));
        }
        const std::string name = class_name();
        if (!name.empty()) {
            QGuiApplication::setDesktopFileName(wel_toolkit::to_qt(name));
            if (xcb_connection_t* connection = wel_x11::connection()) {
                wel_x11::set_class(connection, xcb_window_t(widget.winId()), name);
            }
        }
    }
    widget.show();
}

void WEL_FRAME_WINDOW::destroy() {
    native_->widget->hide();
}

void WEL_FRAME_WINDOW::invalidate() {
    // Every control lies inside the client area and is repainted with it.
    native_->widget->update();
}

bool WEL_FRAME_WINDOW::shown() const {
    return native_->widget->isVisible();
}

std::string WEL_FRAME_WINDOW::title() const {
    return wel_toolkit::from_qt(native_->widget->windowTitle());
}

std::uintptr_t WEL_FRAME_WINDOW::item() const {
    return native_->widget->isVisible() ? std::uintptr_t(native_->widget->winId()) : 0;
}

int WEL_FRAME_WINDOW::client_width() const {
    return native_->widget->width();
}

int WEL_FRAME_WINDOW::client_height() const {
    return native_->widget->height();
}
