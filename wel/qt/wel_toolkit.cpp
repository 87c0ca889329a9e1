#include "wel/qt/wel_toolkit.h"

#include "wel/common/wel_report.h"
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
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace wel_toolkit {

namespace {

// What Qt starts on when there is no display; nothing shows there.
constexpr const char* platform_without_display = "offscreen";
// How long a display may take to answer the connection before the program gives up on it.
constexpr int answer_wait_s = 5;

QtMessageHandler qt_default_handler = nullptr;
QLoggingCategory::CategoryFilter qt_default_filter = nullptr;
// While Qt connects to the display: the first platform it could not start, as Qt names it ("xcb",
// "wayland"), for the one line that says so.
bool starting = false;
QString failed_platform;

// Qt reports a refused X request and a lost connection as warnings, and a display it cannot open as a
// fatal error after several lines. Another program may destroy a window between naming it to us and our
// answer (a drag source, a selection requestor): then nothing is lost and nothing is said. Any other
// refusal is a fault worth one line, not the end. A missing display comes back to the caller as one line
// to say; a lost one ends the program with one line, as below.
//
// Why Qt could not open a display, said the way a person sets one up.
std::string display_problem() {
    const char* x_display = std::getenv("DISPLAY");
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (failed_platform.startsWith(QLatin1String("wayland"))) {
        return std::string("cannot open the Wayland display \"") +
               (wayland_display != nullptr ? wayland_display : "wayland-0") + "\"";
    }
    if (!failed_platform.isEmpty() && !failed_platform.startsWith(QLatin1String("xcb"))) {
        return "cannot start Qt's platform \"" + failed_platform.toStdString() + "\"";
    }
    if (x_display == nullptr) {
        return "no X display is set (DISPLAY is not set)";
    }
    if (*x_display == '\0') {
        return "no X display is set (DISPLAY is empty)";
    }
    return std::string("cannot open the X display \"") + x_display + "\"";
}

// The few places where the layer ends the process itself, after one line, instead of handing the failure
// back to main: there is no way back into the program's loop. Xlib's handler of a broken connection must
// not return (Xlib exits when it does), and Qt ends the process after a fatal message whatever the message
// handler does; a display that never answers holds the main thread inside Qt's connect, which no other
// thread can call off. _Exit, as the process is then in the middle of the toolkit's code: destructors and
// exit handlers would run into the same dead connection or the thread still waiting on it.
[[noreturn]] void end_program(std::string_view line) {
    // Qt and Xlib may each notice a lost connection, in their own threads: only the first says it.
    static std::atomic_flag told;
    if (!told.test_and_set()) {
        wel_report::say(line);
    }
    std::_Exit(1);
}

[[noreturn]] void lost_display() {
    end_program("the connection to the X display was lost");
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
            wel_report::failure("X error", message.mid(int(std::strlen("QXcbConnection: XCB error: "))).toStdString());
        }
        return;
    }
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        lost_display();
    }
    // Qt gave up on every platform it tried, where the layer could add none that needs no display (below).
    if (type == QtFatalMsg && starting) {
        end_program(display_problem());
    }
    if (starting) {
        // Said in one line once Qt gives up, or not at all. Each platform says why in words of its own; the
        // plugin loader names the platform ("Could not load the Qt platform plugin "xcb" ...").
        if (std::strcmp(category, "qt.qpa.plugin") == 0 && failed_platform.isEmpty()) {
            const qsizetype open = message.indexOf(QLatin1Char('"'));
            const qsizetype close = message.indexOf(QLatin1Char('"'), open + 1);
            if (open >= 0 && close > open) {
                failed_platform = message.mid(open + 1, close - open - 1);
            }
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

bool wayland_in_sight() {
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

// Qt ends the process when it can open none of the platforms it tries. Where the layer knows Qt's list (the
// person named it, or no Wayland is in sight and Qt takes X alone), it adds a platform that needs no
// display at its end: Qt then starts on that one instead, and the layer knows there was no display. Where
// Qt chooses between Wayland and X itself, by rules that change between its versions, the list is left as
// Qt makes it. True when the platform was added to QT_QPA_PLATFORM, which the caller then puts back.
bool add_platform_without_display(const QByteArray& named) {
    if (named.isEmpty()) {
        if (wayland_in_sight()) {
            return false;
        }
        qputenv("QT_QPA_PLATFORM", QByteArray("xcb;") + platform_without_display);
        return true;
    }
    if (named.split(';').contains(platform_without_display)) {
        return false;
    }
    qputenv("QT_QPA_PLATFORM", named + ';' + platform_without_display);
    return true;
}

} // namespace

const std::string& open() {
    // Why there is no display; empty once connected.
    static std::string failure;
    if (QCoreApplication::instance() != nullptr) {
        return failure;
    }
    if (qt_default_handler == nullptr) {
        qt_default_handler = qInstallMessageHandler(message_policy);
        qt_default_filter = QLoggingCategory::installFilter(hear_x_errors);
    }
    // The application object lives as long as the process: windows of the program and of tests may be made
    // at any time, and the process's end takes it down. Qt keeps a reference to the arguments; their name is
    // the program's, which Qt gives screen readers.
    static std::string name = wel_report::program_name();
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    take_forced_scale_factor();
    const QByteArray named_platforms = qgetenv("QT_QPA_PLATFORM");
    // A display that accepts the connection and never answers keeps Qt waiting for ever. An X display is
    // asked first on a connection of the layer's own, so that only the connection is timed, not all Qt
    // does at start-up, which on a loaded machine or under a memory checker takes longer than the wait.
    // Where Qt may choose Wayland, a watchdog times the whole start instead.
    const bool x_first = named_platforms.isEmpty() ? !wayland_in_sight() : named_platforms.startsWith("xcb");
    const char* x_display = std::getenv("DISPLAY");
    const bool x_asked = x_first && x_display != nullptr && *x_display != '\0';
    if (x_asked && !wel_x11::display_answers_within(std::chrono::seconds(answer_wait_s))) {
        failure = silent_display();
        return failure;
    }
    starting = true;
    std::mutex mutex;
    std::condition_variable answered;
    bool connected = false;
    std::thread watchdog;
    if (!x_asked) {
        watchdog = std::thread([&] {
            std::unique_lock lock(mutex);
            if (!answered.wait_for(lock, std::chrono::seconds(answer_wait_s), [&] { return connected; })) {
                end_program(silent_display());
            }
        });
    }
    const bool fallback_added = add_platform_without_display(named_platforms);
    auto* application = new QApplication(argc, argv);
    if (fallback_added) {
        if (named_platforms.isEmpty()) {
            qunsetenv("QT_QPA_PLATFORM");
        } else {
            qputenv("QT_QPA_PLATFORM", named_platforms);
        }
    }
    {
        const std::lock_guard lock(mutex);
        connected = true;
    }
    answered.notify_one();
    if (watchdog.joinable()) {
        watchdog.join();
    }
    starting = false;
    if (fallback_added && QGuiApplication::platformName() == QLatin1String(platform_without_display)) {
        failure = display_problem();
        return failure;
    }
    application->installEventFilter(new WEL_CARET_REST(application));
    if (application->nativeInterface<QNativeInterface::QX11Application>() != nullptr) {
        wel_x11::when_lost(lost_display);
    }
    start_no_session_bus();
    // Qt's widgets install their own factory with the application object; the one installed last is asked
    // first.
    QAccessible::installFactory(wel_accessible::interface_for);
    return failure;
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
