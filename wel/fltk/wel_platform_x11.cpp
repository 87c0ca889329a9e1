#include "wel/fltk/wel_platform.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <vector>

namespace wel_platform {

namespace {

int lost_display(Display*) {
    std::fprintf(stderr, "plaudertor: the connection to the X display was lost\n");
    std::_Exit(1);
}

// A window property holding 32-bit items (which Xlib hands over as longs); empty when it is not set.
std::vector<long> long_property(Display* display, Window window, Atom property, Atom type, long most) {
    Atom actual_type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &actual_type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
        XFree(data);
    }
    return items;
}

// Whether a window manager runs that says it answers requests for frame widths. Asked in one round trip
// when no window manager has ever named its hints on this server, as on a bare test server.
bool root_supports_frame_requests(Display* display, Window root, Atom& request) {
    char* names[] = {const_cast<char*>("_NET_SUPPORTED"), const_cast<char*>("_NET_REQUEST_FRAME_EXTENTS")};
    Atom atoms[2] = {None, None};
    XInternAtoms(display, names, 2, True, atoms);
    const Atom supported = atoms[0];
    request = atoms[1];
    if (supported == None || request == None) {
        return false;
    }
    const std::vector<long> hints = long_property(display, root, supported, XA_ATOM, 4096);
    return std::find(hints.begin(), hints.end(), long(request)) != hints.end();
}

bool read_extents(Display* display, Window window, Atom extents, WEL_RECT& frame) {
    const std::vector<long> widths = long_property(display, window, extents, XA_CARDINAL, 4);
    if (widths.size() != 4) {
        return false;
    }
    frame = WEL_RECT{int(widths[0]), int(widths[2]), int(widths[1]), int(widths[3])};
    return true;
}

} // namespace

bool open_display() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "plaudertor: cannot open the X display \"%s\"\n", name != nullptr ? name : "");
        return false;
    }
    fl_open_display(display);
    XSetIOErrorHandler(lost_display);
    return true;
}

void finish_drawing() {
    XSync(fl_display, False);
}

std::uintptr_t window_id(Fl_Window& window) {
    return fl_xid(&window);
}

FRAME_REQUEST::~FRAME_REQUEST() {
    stop_awaiting();
    if (probe_ != 0) {
        XDestroyWindow(fl_display, probe_);
    }
}

void FRAME_REQUEST::ask() {
    Display* display = fl_display;
    if (display == nullptr || probe_ != 0) {
        return;
    }
    const Window root = RootWindow(display, fl_screen);
    Atom request = None;
    if (!root_supports_frame_requests(display, root, request)) {
        return;
    }
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = probe;
    message.xclient.message_type = request;
    message.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &message);
    XFlush(display);
    probe_ = probe;
}

std::optional<WEL_RECT> FRAME_REQUEST::answer() {
    stop_awaiting();
    ask();
    const Window probe = probe_;
    probe_ = 0;
    if (probe == 0) {
        return WEL_RECT{};
    }
    Display* display = fl_display;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    WEL_RECT frame;
    bool answered = false;
    while (!(answered = read_extents(display, probe, extents, frame)) &&
           std::chrono::steady_clock::now() < deadline) {
        // The notice of the change often comes in behind the reply to the last read and already sits in
        // Xlib's queue; waiting on the connection then would sleep through the whole poll interval.
        XEvent changed;
        bool queued = false;
        while (XCheckWindowEvent(display, probe, PropertyChangeMask, &changed)) {
            queued = true;
        }
        if (!queued) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 10);
        }
    }
    XDestroyWindow(display, probe);
    return answered ? std::optional<WEL_RECT>(frame) : std::nullopt;
}

void FRAME_REQUEST::await(Fl_Window& window, void (*fit)(void*, const WEL_RECT&), void* owner) {
    stop_awaiting();
    window_ = &window;
    fit_ = fit;
    owner_ = owner;
    awaited_atom_ = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
    Fl::add_system_handler(on_event, this);
}

int FRAME_REQUEST::on_event(void* event, void* request) {
    const auto& x_event = *static_cast<const XEvent*>(event);
    auto& self = *static_cast<FRAME_REQUEST*>(request);
    WEL_RECT frame;
    if (x_event.type == PropertyNotify && self.window_->shown() &&
        x_event.xproperty.window == fl_xid(self.window_) && x_event.xproperty.atom == self.awaited_atom_ &&
        read_extents(fl_display, x_event.xproperty.window, x_event.xproperty.atom, frame)) {
        self.stop_awaiting();
        self.fit_(self.owner_, frame);
    }
    return 0;
}

void FRAME_REQUEST::stop_awaiting() {
    if (awaited_atom_ != 0) {
        Fl::remove_system_handler(on_event);
        awaited_atom_ = 0;
    }
}

} // namespace wel_platform
