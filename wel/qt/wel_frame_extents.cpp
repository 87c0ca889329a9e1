#include "wel/qt/wel_frame_extents.h"

#include "wel/common/wel_scaling.h"
#include "wel/qt/wel_x11.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QScreen>
#include <QWidget>


#include <algorithm>
#include <utility>

namespace {

constexpr int answer_wait_ms = 200;

} // namespace

WEL_FRAME_EXTENTS::WEL_FRAME_EXTENTS(QWidget& window, std::function<void(const QMargins&)> fit)
    : window_(window), fit_(std::move(fit)) {}

WEL_FRAME_EXTENTS::~WEL_FRAME_EXTENTS() {
    if (awaiting_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

std::optional<QMargins> WEL_FRAME_EXTENTS::ask() {
    xcb_connection_t* connection = wel_x11::connection();
    if (connection == nullptr || awaiting_) {
        return std::nullopt;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t supported = wel_x11::atom(connection, "_NET_SUPPORTED", true);
    const xcb_atom_t request = wel_x11::atom(connection, "_NET_REQUEST_FRAME_EXTENTS", true);
    if (supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const std::vector<std::uint32_t> hints = wel_x11::items(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (std::find(hints.begin(), hints.end(), request) == hints.end()) {
        return std::nullopt;
    }
    extents_atom_ = wel_x11::atom(connection, "_NET_FRAME_EXTENTS", false);
    // Asked about a window of its own, so that the program's window is made at its final size: a window
    // resized after it exists may still hear of its first size once it is on screen.
    probe_ = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe_;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    awaiting_ = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // The answer usually comes within a few milliseconds; a window manager that takes longer is heard later.
    QEventLoop loop;
    QTimer::singleShot(answer_wait_ms, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waiting_ = nullptr;
    xcb_destroy_window(connection, probe_);
    probe_ = 0;
    return std::exchange(answer_, std::nullopt);
}

bool WEL_FRAME_EXTENTS::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (!awaiting_ || type != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // While ask() waits, the answer is the probe's; later, the window manager tells the window itself.
    const xcb_window_t asked = waiting_ != nullptr ? probe_ : xcb_window_t(window_.internalWinId());
    if (asked == 0 || notify->window != asked || notify->atom != extents_atom_) {
        return false;
    }
    if (const std::optional<QMargins> frame = read(asked)) {
        awaiting_ = false;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        // While ask() still waits, the window is fitted as it is shown, after whatever the toolkit still
        // had to say about its size.
        if (waiting_ != nullptr) {
            answer_ = frame;
            waiting_->quit();
        } else {
            fit_(*frame);
        }
    }
    return false;
}

std::optional<QMargins> WEL_FRAME_EXTENTS::read(std::uint32_t window) const {
    xcb_connection_t* connection = wel_x11::connection();
    const std::vector<std::uint32_t> widths = wel_x11::items(connection, window, extents_atom_, XCB_ATOM_CARDINAL, 4);
    if (widths.size() != 4) {
        return std::nullopt;
    }
    // The window manager speaks in the screen's pixels; a frame wider than the screen is no frame.
    const QScreen* screen = window_.screen();
    const double ratio = window_.devicePixelRatioF();
    const QSize limit = screen != nullptr ? screen->size() * ratio : QSize(65535, 65535);
    auto across = [&](std::size_t first, std::size_t second) { return std::uint64_t(widths[first]) + widths[second]; };
    if (across(0, 1) >= std::uint64_t(limit.width()) || across(2, 3) >= std::uint64_t(limit.height())) {
        return std::nullopt;
    }
    auto logical = [ratio](std::uint32_t physical) { return wel_scaling::logical(int(physical), ratio); };
    return QMargins(logical(widths[0]), logical(widths[2]), logical(widths[1]), logical(widths[3]));
}
