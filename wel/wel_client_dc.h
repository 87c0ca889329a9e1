#pragma once

#include "wel/wel_dc.h"

class WEL_FRAME_WINDOW;

// A context for drawing on a window's client area at any time, outside a paint request. Drawing shows at
// once; it is obtained and released around each drawing, and starts afresh each time.
class WEL_CLIENT_DC : public WEL_DC {
public:
    explicit WEL_CLIENT_DC(WEL_FRAME_WINDOW& window) : window_(window) {}
    ~WEL_CLIENT_DC() override;

    // Does nothing while the window is not on screen; the drawing that follows then changes nothing.
    void get();
    void release();

private:
    // The window system's side of get() and release(), each backend's own: attach() says whether the
    // window gave a context.
    bool attach();
    void detach();

    WEL_FRAME_WINDOW& window_;
};
