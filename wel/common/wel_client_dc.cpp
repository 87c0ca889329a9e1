/*
 * Attaches to the window on demand, if it is shown; the exists flag pairs each detach with a
 * successful attach.
 */
#include "wel/wel_client_dc.h"

#include "wel/wel_frame_window.h"

WEL_CLIENT_DC::~WEL_CLIENT_DC() {
    release();
}

void WEL_CLIENT_DC::get() {
    if (!exists() && window_.shown()) {
        set_exists(attach());
    }
}

void WEL_CLIENT_DC::release() {
    if (exists()) {
        detach();
        set_exists(false);
    }
}
