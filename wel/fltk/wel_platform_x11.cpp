#include "wel/fltk/wel_platform.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string_view>
#include <vector>

namespace wel_platform {

namespace {

int lost_display(Display*) {
    std::fprintf(stderr, "plaudertor: the connection to the X display was lost\n");
    std::_Exit(1);
}

// Xlib keeps one error handler per process; errors on another connection, such as a test's own, go to the
// handler that was there before ours.
XErrorHandler earlier_handler = nullptr;

// Another program may destroy a window between naming it to us and our answer, as a drag source or a
// selection requestor does: then nothing is lost. Any other refusal is a fault worth a line, not the end.
int refused_request(Display* display, XErrorEvent* error) {
    if (display != fl_display && earlier_handler != nullptr) {
        return earlier_handler(display, error);
    }
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        return 0;
    }
    char what[256] = "";
    XGetErrorText(display, error->error_code, what, sizeof what);
    char number[16];
    std::snprintf(number, sizeof number, "%d", int(error->request_code));
    char request[64] = "";
    XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    std::fprintf(stderr, "plaudertor: X error: %s (request %s)\n", what, request);
    return 0;
}

// The toolkit leaves these to whoever opens the display.
void install_error_policy() {
    earlier_handler = XSetErrorHandler(refused_request);
    XSetIOErrorHandler(lost_display);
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

// Takes the character type and the input-method modifiers from the environment, as every desktop program
// does: the input method the person uses (XMODIFIERS) then connects, and dead keys and the Compose key
// compose what the locale's Compose table holds. Only LC_CTYPE: numbers and messages keep the C locale's
// form. The toolkit hands typed text on as UTF-8 in any character type, so the program's texts stay UTF-8.
// Must come before the connection is opened, as the toolkit opens the input method with it.
void take_character_type_from_environment() {
    if (std::setlocale(LC_CTYPE, "") == nullptr || !XSupportsLocale()) {
        std::setlocale(LC_CTYPE, "C");
    }
    XSetLocaleModifiers("");
}

// An input method named in XMODIFIERS that is not running, or does not serve this character type (uim
// serves no client in the C locale), would leave the toolkit without any, dead keys and Compose included.
// The keyboard's own composing then serves instead. Only a named input method is tried here: opening the
// keyboard's own parses the locale's whole Compose table, which the toolkit does next anyway.
void fall_back_to_keyboard_composing(Display* display) {
    const char* modifiers = XSetLocaleModifiers(nullptr);
    const char* named = modifiers != nullptr ? std::strstr(modifiers, "@im=") : nullptr;
    if (named == nullptr) {
        return;
    }
    const std::string_view name(named + 4, std::strcspn(named + 4, "@"));
    if (name.empty() || name == "none" || name == "local") {
        return;
    }
    if (XIM method = XOpenIM(display, nullptr, nullptr, nullptr); method != nullptr) {
        XCloseIM(method);
    } else {
        XSetLocaleModifiers("@im=none");
    }
}

// The atoms FLTK 1.3 and Xlib ask for one at a time while the display opens and the window first shows,
// a round trip each. Asked for here all in one, they come from Xlib's cache then. Atoms whose mere
// existence tells something (a window manager's hints, asked for only if they exist) are not among them.
void intern_toolkit_atoms(Display* display) {
    // clang-format off
    static constexpr std::array names{
        "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
        "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter", "XdndTypeList",
        "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy", "XdndFinished",
        "text/uri-list", "text/plain;charset=UTF-8", "text/plain;charset=utf-8", "text/plain", "TEXT",
        "COMPOUND_TEXT", "UTF8_STRING", "image/bmp", "image/png", "INCR", "_NET_WM_PID", "_NET_WM_NAME",
        "_NET_WM_ICON_NAME", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN",
        "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA", "_NET_WM_ICON", "_NET_ACTIVE_WINDOW", "WM_LOCALE_NAME",
        "_NET_FRAME_EXTENTS"};
    // clang-format on
    std::array<char*, names.size()> writable{};
    std::transform(names.begin(), names.end(), writable.begin(),
                   [](const char* name) { return const_cast<char*>(name); });
    std::array<Atom, names.size()> atoms{};
    XInternAtoms(display, writable.data(), int(writable.size()), False, atoms.data());
}

// FLTK asks for a selection as STRING (Latin-1) or COMPOUND_TEXT when its owner offers no UTF-8, and hands
// the owner's bytes on as they are. Seen before FLTK reads them, they are rewritten in UTF-8 in place.
int selection_in_utf8(void* event, void*) {
    const auto& x_event = *static_cast<const XEvent*>(event);
    if (x_event.type != SelectionNotify || x_event.xselection.property == None) {
        return 0;
    }
    Display* display = fl_display;
    const Window window = x_event.xselection.requestor;
    const Atom property = x_event.xselection.property;
    const Atom compound_text = XInternAtom(display, "COMPOUND_TEXT", False);
    // First only the type, so that a text already in UTF-8 crosses the connection once.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* none = nullptr;
    XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &count,
                       &after, &none);
    if (none != nullptr) {
        XFree(none);
    }
    XTextProperty text{};
    if (format != 8 || (type != XA_STRING && type != compound_text) ||
        XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, False, type, &text.encoding,
                           &text.format, &text.nitems, &after, &text.value) != Success ||
        text.value == nullptr) {
        return 0;
    }
    char** lines = nullptr;
    int pieces = 0;
    if (Xutf8TextPropertyToTextList(display, &text, &lines, &pieces) >= Success && lines != nullptr) {
        // The list ends each text at a NUL character, which a field cannot hold anyway.
        const char* utf8 = pieces > 0 ? lines[0] : "";
        XChangeProperty(display, window, property, XInternAtom(display, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(utf8),
                        int(std::strlen(utf8)));
        XFreeStringList(lines);
    }
    XFree(text.value);
    return 0;
}

} // namespace

bool open_display() {
    if (fl_display != nullptr) {
        return true;
    }
    take_character_type_from_environment();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr) {
            std::fprintf(stderr, "plaudertor: no X display is set (DISPLAY is not set)\n");
        } else if (*name == '\0') {
            std::fprintf(stderr, "plaudertor: no X display is set (DISPLAY is empty)\n");
        } else {
            std::fprintf(stderr, "plaudertor: cannot open the X display \"%s\"\n", name);
        }
        return false;
    }
    fall_back_to_keyboard_composing(display);
    intern_toolkit_atoms(display);
    fl_open_display(display);
    Fl::add_system_handler(selection_in_utf8, nullptr);
    install_error_policy();
    return true;
}

void finish_drawing() {
    XSync(fl_display, False);
}

double scale_factor() {
    // Desktops and `xrdb -merge` keep the setting in the root window's resource database, which Xlib read
    // with the connection's setup: asking it costs no round trip.
    const char* dpi = XGetDefault(fl_display, "Xft", "dpi");
    if (dpi == nullptr) {
        return 1.0;
    }
    char* end = nullptr;
    const double value = std::strtod(dpi, &end);
    return end != dpi && std::isfinite(value) && value > 0 ? value / 96.0 : 1.0;
}

std::uintptr_t window_id(Fl_Window& window) {
    return fl_xid(&window);
}

namespace {

// Every request that waits for a late answer. The toolkit removes a system handler by its function alone,
// whatever data it was added with, so one handler serves them all while any waits; the list lives here
// because that handler is the toolkit's, shared by the whole program.
std::vector<FRAME_REQUEST*>& awaiting_requests() {
    static std::vector<FRAME_REQUEST*> requests;
    return requests;
}

} // namespace

FRAME_REQUEST::~FRAME_REQUEST() {
    stop_awaiting();
    if (probe_ != 0) {
        XDestroyWindow(fl_display, probe_);
    }
}

void FRAME_REQUEST::ask() {
    Display* display = fl_display;
    if (display == nullptr || state_ != STATE::not_asked) {
        return;
    }
    const Window root = RootWindow(display, fl_screen);
    Atom request = None;
    if (!root_supports_frame_requests(display, root, request)) {
        state_ = STATE::no_window_manager;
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
    state_ = STATE::asked;
}

std::optional<WEL_RECT> FRAME_REQUEST::answer() {
    stop_awaiting();
    ask();
    const STATE state = state_;
    const Window probe = probe_;
    state_ = STATE::not_asked;
    probe_ = 0;
    if (state != STATE::asked) {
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
    if (awaiting_requests().empty()) {
        Fl::add_system_handler(on_event, nullptr);
    }
    awaiting_requests().push_back(this);
}

int FRAME_REQUEST::on_event(void* event, void*) {
    const auto& x_event = *static_cast<const XEvent*>(event);
    if (x_event.type != PropertyNotify) {
        return 0;
    }
    for (FRAME_REQUEST* request : awaiting_requests()) {
        WEL_RECT frame;
        if (request->window_->shown() && x_event.xproperty.window == fl_xid(request->window_) &&
            x_event.xproperty.atom == request->awaited_atom_ &&
            read_extents(fl_display, x_event.xproperty.window, x_event.xproperty.atom, frame)) {
            // Done with the list first: fitting the window may start another wait.
            request->stop_awaiting();
            request->fit_(request->owner_, frame);
            break;
        }
    }
    return 0;
}

void FRAME_REQUEST::stop_awaiting() {
    if (awaited_atom_ != 0) {
        std::erase(awaiting_requests(), this);
        if (awaiting_requests().empty()) {
            Fl::remove_system_handler(on_event);
        }
        awaited_atom_ = 0;
    }
}

} // namespace wel_platform
