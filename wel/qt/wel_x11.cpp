/*
 * Talks to the X server over the connection and display that Qt owns, which connection() and
 * display_name() fetch from the running application object. Requests that need an answer are sent
 * and waited for in one expression, and REPLY frees what comes back on every return path; a
 * missing reply turns into a none, false or empty result. handle_events_sent_so_far() relies on
 * EVENT_MARK, whose property change travels to the server and returns through Qt's event filter.
 * Only display_answers_within() opens a connection of its own, so it needs no application object.
 */
#include "wel/qt/wel_x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace wel_x11 {

bool display_answers_within(std::chrono::milliseconds wait) {
    struct PROBE {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
    };
    // Shared with the thread, which outlives this call when the display stays silent.
    const auto probe = std::make_shared<PROBE>();
    // xcb_connect() takes no time limit, so it runs on a detached thread; joining it would wait
    // just as long. The lambda copies the shared pointer, which keeps the mutex alive after a
    // timeout.
    std::thread([probe] {
        // xcb_connect() returns an object even when it fails, and that object too must be
        // disconnected.
        xcb_disconnect(xcb_connect(nullptr, nullptr));
        {
            const std::lock_guard lock(probe->mutex);
            probe->done = true;
        }
        probe->answered.notify_one();
    }).detach();
    std::unique_lock lock(probe->mutex);
    // The predicate covers an answer that came before the wait began as well as spurious wake-ups;
    // after a timeout the result is whatever `done` holds then.
    return probe->answered.wait_for(lock, wait, [&] { return probe->done; });
}

void FREE::operator()(void* memory) const {
    std::free(memory);
}

namespace {

// A window of our own whose property changes mark a place in the stream of events.
class EVENT_MARK : public QAbstractNativeEventFilter {
public:
    // The application object must exist already, since the filter is installed on it. The window
    // is never mapped; it selects property changes so that the server reports them to this
    // connection.
    explicit EVENT_MARK(xcb_connection_t* connection)
        : connection_(connection), window_(xcb_generate_id(connection)),
          property_(atom(connection, "_PLAUDERTOR_EVENT_MARK", false)) {
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    void await() {
        seen_ = false;
        // Replacing the property with zero items still makes the server send a notification, so
        // the same empty write serves every time.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, property_, XCB_ATOM_CARDINAL, 32, 0,
                            nullptr);
        // xcb buffers requests; without the flush the loop could wait for an event whose cause was
        // never sent.
        xcb_flush(connection_);
        const QDeadlineTimer deadline(5000);
        // Other events are dispatched here too, so handlers of the program may run before this
        // returns. The deadline is checked between rounds.
        while (!seen_ && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks events sent by another client and is masked off
        // before comparing.
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
            if (notify->window == window_ && notify->atom == property_) {
                seen_ = true;
                // True keeps the mark from Qt's own handling; every other event passes on with
                // false.
                return true;
            }
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_atom_t property_;
    bool seen_ = false;
};

} // namespace

void handle_events_sent_so_far(xcb_connection_t* connection) {
    // Made once, for the toolkit's connection, which lives as long as the process.
    static EVENT_MARK mark(connection);
    mark.await();
}

xcb_connection_t* connection() {
    // Null before the application object is made, and also when Qt runs on a platform other than
    // X11.
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::string display_name() {
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    return display != nullptr ? DisplayString(display) : std::string();
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name, bool only_if_exists) {
    // With only_if_exists, a name the server does not know gives XCB_ATOM_NONE instead of a new
    // atom. The name goes with its length and needs no closing NUL.
    const REPLY<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, only_if_exists, std::uint16_t(name.size()), name.data()),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool selection_owned(xcb_connection_t* connection, std::string_view selection) {
    const REPLY<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom(connection, selection, false)), nullptr));
    return reply != nullptr && reply->owner != XCB_NONE;
}

std::vector<std::uint32_t> items(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type, std::uint32_t most) {
    // The server counts the length in 32-bit units, so `most` is directly the item limit; a longer
    // property yields its first `most` items.
    const REPLY<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, most), nullptr));
    // Three items, for example, must come as exactly 12 bytes. A missing property fails here by
    // its type or format.
    if (reply == nullptr || reply->type != type || reply->format != 32 || reply->value_len > most ||
        xcb_get_property_value_length(reply.get()) != int(reply->value_len * 4)) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + reply->value_len};
}

void set_class(xcb_connection_t* connection, xcb_window_t window, std::string_view name) {
    std::string both(name);
    both += '\0';
    both += name;
    both += '\0';
    // WM_CLASS holds two strings, each closed by NUL: "ab" becomes "ab", NUL, "Ab", NUL, and index
    // 3 is the letter raised. For an empty name that index is the last NUL, which toupper() leaves
    // alone.
    both[name.size() + 1] = char(std::toupper(static_cast<unsigned char>(both[name.size() + 1])));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        std::uint32_t(both.size()), both.data());
}

namespace {

void (*lost_connection)() = nullptr;

int on_xlib_io_error(Display*) {
    // Xlib ends the process once this handler returns, so whatever must still happen belongs in
    // `lost`.
    lost_connection();
    return 0;
}

} // namespace

void when_lost(void (*lost)()) {
    // Stored before the handler is installed, because the handler calls it without checking for
    // null.
    lost_connection = lost;
    XSetIOErrorHandler(on_xlib_io_error);
}

std::string compound_text_to_utf8(std::string_view encoded) {
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr || encoded.empty() || encoded.size() > std::size_t(INT32_MAX)) {
        return {};
    }
    // Xlib wants a pointer to writable bytes, so it gets a copy.
    std::string bytes(encoded);
    XTextProperty property{};
    property.value = reinterpret_cast<unsigned char*>(bytes.data());
    property.encoding = XInternAtom(display, "COMPOUND_TEXT", False);
    property.format = 8;
    property.nitems = bytes.size();
    char** lines = nullptr;
    int count = 0;
    std::string text;
    // A positive result counts characters that could not be converted and still comes with a list;
    // only negative results are errors.
    if (Xutf8TextPropertyToTextList(display, &property, &lines, &count) >= Success && lines != nullptr) {
        // Each piece ends at a NUL character, which a one-line field cannot hold anyway.
        if (count > 0) {
            text = lines[0];
        }
        XFreeStringList(lines);
    }
    return text;
}

} // namespace wel_x11
