#include "wel/qt/wel_toolkit.h"

#include "wel/qt/wel_caret_rest.h"
#include "wel/qt/wel_accessible.h"
#include "wel/qt/wel_x11.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace wel_toolkit {

namespace {

constexpr const char* program_name = "plaudertor";
// How long a display may take to answer the connection before the program gives up on it.
constexpr int answer_wait_s = 5;

QtMessageHandler qt_default_handler = nullptr;
QLoggingCategory::CategoryFilter qt_default_filter = nullptr;
// While Qt connects to the display: what it said about the display before it gave up on it, for the one
// line that says so.
bool starting = false;
QString display_failure;

// Qt reports a refused X request and a lost connection as warnings, and a display it cannot open as a
// fatal error after several lines. Another program may destroy a window between naming it to us and our
// answer (a drag source, a selection requestor): then nothing is lost and nothing is said. Any other
// refusal is a fault worth one line, not the end. A lost or missing display ends the program with one line.
// Why Qt could not open a display, said the way a person sets one up.
std::string display_problem() {
    const char* x_display = std::getenv("DISPLAY");
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (display_failure.contains(QLatin1String("wayland"), Qt::CaseInsensitive)) {
        return std::string("cannot open the Wayland display \"") +
               (wayland_display != nullptr ? wayland_display : "wayland-0") + "\"";
    }
    if (x_display == nullptr) {
        return "no X display is set (DISPLAY is not set)";
    }
    if (*x_display == '\0') {
        return "no X display is set (DISPLAY is empty)";
    }
    return std::string("cannot open the X display \"") + x_display + "\"";
}

// Qt and Xlib each notice a lost connection in their own thread; the first to tell it ends the program.
[[noreturn]] void lost_display() {
    static std::atomic_flag told;
    if (!told.test_and_set()) {
        say("the connection to the X display was lost");
    }
    std::_Exit(1);
}

// The display the program waits for, as the person named it.
std::string silent_display() {
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    const char* x_display = std::getenv("DISPLAY");
    if (x_display != nullptr && *x_display != '\0') {
        return std::string("the X display \"") + x_display + "\" does not answer";
    }
    return std::string("the Wayland display \"") + (wayland_display != nullptr ? wayland_display : "wayland-0") +
           "\" does not answer";
}

void message_policy(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const char* category = context.category != nullptr ? context.category : "";
    const bool from_xcb = std::strcmp(category, "qt.qpa.xcb") == 0;
    if (from_xcb && message.startsWith(QLatin1String("QXcbConnection: XCB error:"))) {
        if (!message.contains(QLatin1String("(BadWindow)")) && !message.contains(QLatin1String("(BadDrawable)"))) {
            report("X error", message.mid(int(std::strlen("QXcbConnection: XCB error: "))).toStdString());
        }
        return;
    }
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        lost_display();
    }
    if (type == QtFatalMsg && starting) {
        say(display_problem());
        std::_Exit(1);
    }
    if (starting) {
        // Said in one line once Qt gives up, or not at all.
        if (std::strncmp(category, "qt.qpa", 6) == 0 && (type == QtWarningMsg || type == QtCriticalMsg) &&
            display_failure.isEmpty()) {
            display_failure = message;
        }
        return;
    }
    // Qt's own remarks are for whoever works on the program, who asks for them with QT_LOGGING_RULES; the
    // person at the desktop hears only what the policy above says.
    if (type != QtCriticalMsg && type != QtFatalMsg && !qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
        return;
    }
    qt_default_handler(type, context, message);
}

// Qt tells refused X requests only as debugging output of its X11 category, which the policy above needs.
void hear_x_errors(QLoggingCategory* category) {
    qt_default_filter(category);
    if (std::strcmp(category->categoryName(), "qt.qpa.xcb") == 0) {
        category->setEnabled(QtDebugMsg, true);
    }
}

// QT_SCALE_FACTOR, when it holds a positive number, is the desktop's whole scale factor, not one more on top
// of the desktop's own, and fonts then scale with it alone. Kept between 1/4 and 8, beyond which no screen
// goes; anything else is no factor at all.
void take_forced_scale_factor() {
    const char* forced = std::getenv("QT_SCALE_FACTOR");
    if (forced == nullptr) {
        return;
    }
    char* end = nullptr;
    const double factor = std::strtod(forced, &end);
    if (end == forced || *end != '\0' || !std::isfinite(factor) || factor <= 0) {
        qunsetenv("QT_SCALE_FACTOR");
        return;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(std::clamp(factor, 0.25, 8.0)));
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
}

// Without a session bus, named or at its usual place, the D-Bus library under Qt's accessibility bridge
// would start one of its own for the X display (autolaunch): a process that outlives the program, on a bus
// no screen reader listens on (Qt 6.4 then finds even the display's own accessibility bus, AT_SPI_BUS, yet
// never shows up to its screen readers). So no bus is started. Qt connects only when it first asks whether
// accessibility is on, after the application object exists.
void start_no_session_bus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat user_bus {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &user_bus) == 0 && S_ISSOCK(user_bus.st_mode)) {
        return;
    }
    // An address of no kind the library knows: it gives up at once and says nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

bool open() {
    if (QCoreApplication::instance() != nullptr) {
        return true;
    }
    if (qt_default_handler == nullptr) {
        qt_default_handler = qInstallMessageHandler(message_policy);
        qt_default_filter = QLoggingCategory::installFilter(hear_x_errors);
    }
    // The application object lives as long as the process: windows of the program and of tests may be made
    // at any time, and the process's end takes it down. Qt keeps a reference to the arguments.
    static int argc = 1;
    static char name[] = "plaudertor";
    static char* argv[] = {name, nullptr};
    take_forced_scale_factor();
    starting = true;
    // Qt waits for ever on a display that accepts the connection and never answers.
    std::mutex mutex;
    std::condition_variable answered;
    bool connected = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!answered.wait_for(lock, std::chrono::seconds(answer_wait_s), [&] { return connected; })) {
            say(silent_display());
            std::_Exit(1);
        }
    });
    auto* application = new QApplication(argc, argv);
    application->installEventFilter(new WEL_CARET_REST(application));
    {
        const std::lock_guard lock(mutex);
        connected = true;
    }
    answered.notify_one();
    watchdog.join();
    starting = false;
    if (application->nativeInterface<QNativeInterface::QX11Application>() != nullptr) {
        wel_x11::when_lost(lost_display);
    }
    start_no_session_bus();
    // Qt's widgets install their own factory with the application object; the one installed last is asked
    // first.
    QAccessible::installFactory(wel_accessible::interface_for);
    return true;
}

void say(std::string_view line) {
    std::fprintf(stderr, "%s: %.*s\n", program_name, int(line.size()), line.data());
}

void report(std::string_view what, std::string_view why) {
    say(std::string(what) + ": " + std::string(why));
}

void process_pending() {
    QCoreApplication::processEvents();
    if (xcb_connection_t* connection = wel_x11::connection()) {
        wel_x11::handle_events_sent_so_far(connection);
        // What those events asked to be painted, and the server done drawing it.
        QCoreApplication::processEvents();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    } else {
        QCoreApplication::processEvents();
    }
}

} // namespace wel_toolkit
