#pragma once

// The toolkit's side of the layer's objects, which the public headers keep opaque. Only the Qt backend
// includes this.

#include "wel/wel_control.h"
#include "wel/wel_dc.h"
#include "wel/wel_frame_window.h"
#include "wel/qt/wel_frame_widget.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// The parent widget owns the control's widget; the pointer turns null when Qt destroys it, so a control
// that outlives its window never follows it.
struct WEL_CONTROL::NATIVE {
    QPointer<QWidget> widget;
};

struct WEL_FRAME_WINDOW::NATIVE {
    std::unique_ptr<WEL_FRAME_WIDGET> widget;
};

// A context draws through a painter while the window paints; outside a paint request (a client context)
// it keeps what it is asked to draw until it is released, when the window paints exactly that at once.
struct WEL_DC::NATIVE {
    WEL_FRAME_WIDGET* frame = nullptr;
    QPainter* painter = nullptr;
    std::vector<std::function<void(QPainter&)>> deferred;
    QRect deferred_area;

    void draw(const QRect& area, std::function<void(QPainter&)> drawing);
};

// Makes a control's widget, a child of the window's client area, at its place in logical pixels.
template <class WIDGET, class... ARGS>
std::unique_ptr<WEL_CONTROL::NATIVE> native_control(const WEL_FRAME_WINDOW& parent, int x, int y, int width,
                                                    int height, ARGS&&... args) {
    auto* widget = new WIDGET(std::forward<ARGS>(args)...);
    parent.native().widget->adopt(*widget, QRect(x, y, width, height));
    auto native = std::make_unique<WEL_CONTROL::NATIVE>();
    native->widget = widget;
    return native;
}
