/*
 * Collects drawing for a window: attach() sets the frame that detach() needs to paint the deferred
 * work, which is then emptied for the next use.
 */
#include "wel/wel_client_dc.h"

#include "wel/qt/wel_native.h"

bool WEL_CLIENT_DC::attach() {
    native().frame = window_.native().widget.get();
    return true;
}

void WEL_CLIENT_DC::detach() {
    NATIVE& dc = native();
    dc.frame->paint_now(dc.deferred_area, dc.deferred);
    dc.deferred.clear();
    dc.deferred_area = {};
}
