/*
 * Looks at windows through an X connection of its own: finds them by title, reads their place,
 * properties and pixels, and can lay a plain window over them. The constructor enters the
 * connection in a list shared by the process, which the error handler consults. A request about a
 * window that has gone therefore does not end the test, and the methods turn the failed call into
 * an empty or zero result. Waiting is done by asking the server repeatedly, not by reading events.
 */
#include "tests/support/x_screen.h"

#include "tests/support/settle_until.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <stdexcept>

namespace {

Display* dpy(void* display) {
    return static_cast<Display*>(display);
}

// Error handlers are one per process. A test's own connections ignore their errors, since the windows it
// looks at may go away at any time; any other connection, such as the window layer's in a test that shows
// its windows in-process, keeps the handler it had.
std::vector<Display*> test_displays;
XErrorHandler other_handler = nullptr;

// Xlib's default handler ends the process, whereas returning from this one lets the failed call
// report its failure to the caller.
int ignore_test_errors(Display* display, XErrorEvent* error) {
    if (other_handler == nullptr ||
        std::find(test_displays.begin(), test_displays.end(), display) != test_displays.end()) {
        return 0;
    }
    return other_handler(display, error);
}

std::string window_name(Display* display, Window window) {
    std::string name;
    XTextProperty property{};
    if (XGetWMName(display, window, &property) && property.value != nullptr) {
        name.assign(reinterpret_cast<char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

// Depth first, a window before its children. The walk has to go below the root's children because
// a window manager usually puts a program's window inside a frame of its own. A window with the
// right title that is not viewable is passed over, but its children are still searched.
std::optional<unsigned long> search(Display* display, Window window, const std::string& title) {
    XWindowAttributes attributes{};
    if (window_name(display, window) == title && XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable) {
        return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<unsigned long> found;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        // The server lists children from the bottom of the stack up, so of two siblings with the
        // same title the lower one is found.
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = search(display, children[i], title);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

} // namespace

X_SCREEN::X_SCREEN() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display");
    }
    test_displays.push_back(dpy(display_));
    const XErrorHandler previous = XSetErrorHandler(ignore_test_errors);
    // A second X_SCREEN usually finds ignore_test_errors already installed. Storing it as
    // other_handler would make it call itself without end on an error of a foreign connection.
    if (previous != ignore_test_errors) {
        other_handler = previous;
    }
}

X_SCREEN::~X_SCREEN() {
    std::erase(test_displays, dpy(display_));
    XCloseDisplay(dpy(display_));
}

std::optional<unsigned long> X_SCREEN::find_window(const std::string& title, int timeout_ms) {
    Display* display = dpy(display_);
    std::optional<unsigned long> found;
    // There is nothing to settle, so this only sleeps between searches; even a timeout of 0
    // searches once.
    settle_until({}, [&] {
        found = search(display, DefaultRootWindow(display), title);
        return found.has_value();
    }, timeout_ms, 10);
    return found;
}

std::string X_SCREEN::title(unsigned long window) {
    return window_name(dpy(display_), window);
}

bool X_SCREEN::is_viewable(unsigned long window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(dpy(display_), window, &attributes) && attributes.map_state == IsViewable;
}

X_SCREEN::GEOMETRY X_SCREEN::client_geometry(unsigned long window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy(display_), window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the client area's origin is translated to root coordinates instead.
    XTranslateCoordinates(dpy(display_), window, DefaultRootWindow(dpy(display_)), 0, 0, &x, &y, &child);
    return GEOMETRY{x, y, attributes.width, attributes.height};
}

std::vector<long> X_SCREEN::cardinals(unsigned long window, const std::string& property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    const Atom atom = XInternAtom(dpy(display_), property.c_str(), False);
    if (XGetWindowProperty(dpy(display_), window, atom, 0, 1L << 20, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        // Xlib hands over items of format 32 as an array of long, even where long has 64 bits. A
        // property of another type comes with a count of 0 and so gives an empty list.
        if (format == 32) {
            const long* items = reinterpret_cast<const long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

std::vector<long> X_SCREEN::frame_extents(unsigned long window) {
    std::vector<long> extents = cardinals(window, "_NET_FRAME_EXTENTS");
    // The order is left, right, top, bottom. Callers may index all four even when the property is
    // missing.
    if (extents.size() != 4) {
        extents.assign(4, 0);
    }
    return extents;
}

std::pair<std::string, std::string> X_SCREEN::window_class(unsigned long window) {
    XClassHint hint{};
    std::pair<std::string, std::string> names;
    if (XGetClassHint(dpy(display_), window, &hint) != 0) {
        names = {hint.res_name != nullptr ? hint.res_name : "",
                 hint.res_class != nullptr ? hint.res_class : ""};
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return names;
}

X_IMAGE X_SCREEN::grab(unsigned long window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy(display_), window, &attributes);
    return grab(window, 0, 0, attributes.width, attributes.height);
}

X_IMAGE X_SCREEN::grab(unsigned long window, int x, int y, int width, int height) {
    XSync(dpy(display_), False);
    // XGetImage fails if the window is not viewable or the rectangle reaches beyond it, for
    // instance when the window shrank after its size was read. The result is then a 0 x 0 picture.
    XImage* image = width > 0 && height > 0
                        ? XGetImage(dpy(display_), window, x, y, unsigned(width), unsigned(height), AllPlanes,
                                    ZPixmap)
                        : nullptr;
    if (image == nullptr) {
        return {0, 0, {}};
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    // A 24-bit visual usually keeps each pixel in a 32-bit word in this machine's byte order: such a
    // picture is taken a row at a time, as the tests wait by reading the window again and again.
    const int native_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    const bool words = image->bits_per_pixel == 32 && image->byte_order == native_order;
    for (int row = 0; row < height; ++row) {
        if (words) {
            // Rows are bytes_per_line apart, which may include padding, so the start is not worked
            // out from the width.
            const char* start = image->data + std::ptrdiff_t(row) * image->bytes_per_line;
            const auto* first = reinterpret_cast<const std::uint32_t*>(start);
            pixels.insert(pixels.end(), first, first + width);
            continue;
        }
        for (int column = 0; column < width; ++column) {
            pixels.push_back(std::uint32_t(XGetPixel(image, column, row)));
        }
    }
    XDestroyImage(image);
    return {width, height, std::move(pixels)};
}

unsigned long X_SCREEN::cover(unsigned long window, int x, int y, int width, int height, RGB color) {
    Display* display = dpy(display_);
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    XSetWindowAttributes attributes{};
    // Keeps the window manager from framing or moving the cover, so it lands exactly on the
    // translated place.
    attributes.override_redirect = True;
    // The same packing that X_IMAGE::pixel takes apart: (255, 128, 0) becomes 0xFF8000. The server
    // paints this background itself, so no expose event needs handling.
    attributes.background_pixel = static_cast<unsigned long>(color.r) << 16 |
                                  static_cast<unsigned long>(color.g) << 8 | unsigned(color.b);
    const Window cover = XCreateWindow(display, DefaultRootWindow(display), root_x, root_y, unsigned(width),
                                       unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    return cover;
}

void X_SCREEN::uncover(unsigned long cover) {
    XUnmapWindow(dpy(display_), cover);
    XDestroyWindow(dpy(display_), cover);
    XSync(dpy(display_), False);
}

unsigned long X_SCREEN::root() const {
    return DefaultRootWindow(dpy(display_));
}

bool X_SCREEN::wait_for_window_manager(int timeout_ms) {
    Display* display = dpy(display_);
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    bool answered = false;
    // The request is sent anew about every 200 ms, since one sent before a window manager listens
    // on the root window is lost. The last round may run past the deadline by about that long.
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureNotifyMask | SubstructureRedirectMask, &request);
        XSync(display, False);
        // Index 2 is the top extent. The probe is never mapped, so a value above 0 shows that a
        // window manager has answered with the height of its title bar; four zeros count as no
        // answer.
        answered = settle_until({}, [&] { return frame_extents(probe)[2] > 0; }, 200, 5);
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return answered;
}
