#include "wel/wel_frame_window.h"

#include "wel/wel_control.h"
#include "wel/wel_paint_dc.h"
#include "wel/fltk/wel_toolkit.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <poll.h>

namespace {

class FRAME_WIDGET : public Fl_Window {
public:
    FRAME_WIDGET(WEL_FRAME_WINDOW& owner, std::string_view title) : Fl_Window(100, 100), owner_(owner) {
        end();
        copy_label(std::string(title).c_str());
        box(FL_FLAT_BOX);
        // Without a resizable child the toolkit leaves every control where it is when the window changes
        // size.
        resizable(nullptr);
        callback(on_close);
    }

    void draw() override {
        const bool erased = (damage() & ~FL_DAMAGE_CHILD) != 0;
        Fl_Window::draw();
        if (erased) {
            int x = 0, y = 0, w = 0, h = 0;
            fl_clip_box(0, 0, this->w(), this->h(), x, y, w, h);
            WEL_PAINT_DC paint_dc;
            // A failure in the window's painting ends here, so that it never unwinds through the event loop.
            try {
                owner_.on_paint(paint_dc, WEL_RECT{x, y, x + w, y + h});
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "plaudertor: window not painted: %s\n", failure.what());
            }
        }
    }

    int handle(int event) override {
        switch (event) {
        // Keys no control used end here: no focus travel by Tab or arrows, no shortcuts, and Escape does
        // not close the window.
        case FL_KEYBOARD:
        case FL_SHORTCUT:
            return 1;
        // Focus moves to a control only by a click on it. When the window is activated again, the control
        // that had the focus gets it back; until one is clicked, the window keeps it itself rather than
        // handing it to its first child.
        case FL_PUSH: {
            const int handled = Fl_Window::handle(event);
            if (Fl::focus() != nullptr && Fl::focus() != this && find(Fl::focus()) < children()) {
                last_focus_ = Fl::focus();
            }
            return handled;
        }
        case FL_FOCUS:
            if (last_focus_ != nullptr && find(last_focus_) < children()) {
                last_focus_->take_focus();
            }
            return 1;
        default:
            return Fl_Window::handle(event);
        }
    }

private:
    static void on_close(Fl_Widget* window, void*) {
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
            return;
        }
        window->hide();
    }

    WEL_FRAME_WINDOW& owner_;
    // Compared with the children only, never followed unless it still is one.
    Fl_Widget* last_focus_ = nullptr;
};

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

// Asks the window manager, if there is one that can tell, for the widths of the frame it will put around a
// normal window. The answer is written to the returned window later; 0 when there is no one to ask.
Window request_frame_extents() {
    Display* display = fl_display;
    const Window root = RootWindow(display, fl_screen);
    Atom request = None;
    if (!root_supports_frame_requests(display, root, request)) {
        return 0;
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
    return probe;
}

// The frame asked for with request_frame_extents (left, top, right, bottom), waiting for the answer if it
// has not come yet, so that the window is shown at its final size from the start: none without a window
// manager, nothing if the window manager has not answered in time.
std::optional<WEL_RECT> collect_frame_extents(Window probe) {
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

} // namespace

WEL_FRAME_WINDOW::WEL_FRAME_WINDOW(std::string_view title)
    : widget_(std::make_unique<FRAME_WIDGET>(*this, title)) {
    // Asked this early, the window manager answers while the controls are built and opened with their
    // fonts, and show() finds the answer waiting instead of waiting for it.
    if (fl_display != nullptr) {
        frame_probe_ = request_frame_extents();
    }
}

WEL_FRAME_WINDOW::~WEL_FRAME_WINDOW() {
    stop_awaiting_frame();
    if (frame_probe_ != 0) {
        XDestroyWindow(fl_display, frame_probe_);
    }
}

void WEL_FRAME_WINDOW::resize(int width, int height) {
    width_ = width;
    height_ = height;
    set_client_size(width, height);
}

void WEL_FRAME_WINDOW::show() {
    wel_toolkit::open_display();
    stop_awaiting_frame();
    const Window probe = frame_probe_ != 0 ? frame_probe_ : request_frame_extents();
    frame_probe_ = 0;
    const std::optional<WEL_RECT> frame = collect_frame_extents(probe);
    fit_frame(frame.value_or(WEL_RECT{}));
    widget_->color(wel_toolkit::to_fl(class_background().color()));
    widget_->show();
    if (!frame) {
        // A window manager that is slow to answer still tells the frame once the window has one.
        awaited_frame_atom_ = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
        Fl::add_system_handler(on_frame_known, this);
    }
}

void WEL_FRAME_WINDOW::fit_frame(const WEL_RECT& frame) {
    set_client_size(width_ - frame.left - frame.right, height_ - frame.top - frame.bottom);
}

int WEL_FRAME_WINDOW::on_frame_known(void* event, void* window) {
    const auto& x_event = *static_cast<const XEvent*>(event);
    auto& self = *static_cast<WEL_FRAME_WINDOW*>(window);
    WEL_RECT frame;
    if (x_event.type == PropertyNotify && x_event.xproperty.window == self.item() &&
        x_event.xproperty.atom == self.awaited_frame_atom_ &&
        read_extents(fl_display, x_event.xproperty.window, x_event.xproperty.atom, frame)) {
        self.stop_awaiting_frame();
        self.fit_frame(frame);
    }
    return 0;
}

void WEL_FRAME_WINDOW::stop_awaiting_frame() {
    if (awaited_frame_atom_ != 0) {
        Fl::remove_system_handler(on_frame_known);
        awaited_frame_atom_ = 0;
    }
}

void WEL_FRAME_WINDOW::set_client_size(int width, int height) {
    widget_->size(width, height);
    // The toolkit pins a window without a resizable child to every size the program gives it; the person
    // may still resize and maximise it.
    widget_->size_range(1, 1);
}

void WEL_FRAME_WINDOW::destroy() {
    widget_->hide();
}

void WEL_FRAME_WINDOW::invalidate() {
    widget_->redraw();
}

bool WEL_FRAME_WINDOW::shown() const {
    return widget_->shown() != 0;
}

std::string WEL_FRAME_WINDOW::title() const {
    return widget_->label() != nullptr ? widget_->label() : "";
}

unsigned long WEL_FRAME_WINDOW::item() const {
    return widget_->shown() ? fl_xid(widget_.get()) : 0;
}

int WEL_FRAME_WINDOW::client_width() const {
    return widget_->w();
}

int WEL_FRAME_WINDOW::client_height() const {
    return widget_->h();
}

void WEL_FRAME_WINDOW::on_control_command(WEL_CONTROL&) {}

void WEL_FRAME_WINDOW::on_paint(WEL_PAINT_DC&, const WEL_RECT&) {}

void WEL_FRAME_WINDOW::add_child(WEL_CONTROL& control) {
    children_.push_back(&control);
}
