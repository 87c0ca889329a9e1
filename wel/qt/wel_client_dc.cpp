#include "wel/wel_client_dc.h"

#include "wel/qt/wel_native.h"

WEL_CLIENT_DC::~WEL_CLIENT_DC() {
    if (exists()) {
        release();
    }
}

void WEL_CLIENT_DC::get() {
    WEL_FRAME_WIDGET& widget = *window_.native().widget;
    if (widget.isVisible()) {
        native().frame = &widget;
        set_exists(true);
    }
}

void WEL_CLIENT_DC::release() {
    if (exists()) {
        NATIVE& dc = native();
        dc.frame->paint_now(dc.deferred_area, dc.deferred);
        dc.deferred.clear();
        dc.deferred_area = {};
        set_exists(false);
    }
}
