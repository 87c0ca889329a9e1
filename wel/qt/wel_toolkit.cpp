#include "wel/qt/wel_toolkit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace wel_toolkit {

namespace {

constexpr const char* program_name = "plaudertor";

QtMessageHandler qt_default_handler = nullptr;
// What Qt said about the display before it gave up on it, for the one line that says so.
QString display_failure;

// Qt reports a refused X request and a lost connection as warnings, and a display it cannot open as a
// fatal error after several lines. Another program may destroy a window between naming it to us and our
// answer (a drag source, a selection requestor): then nothing is lost and nothing is said. Any other
// refusal is a fault worth one line, not the end. A lost or missing display ends the program with one line.
void message_policy(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool from_xcb = context.category != nullptr && std::strcmp(context.category, "qt.qpa.xcb") == 0;
    if (from_xcb && message.startsWith(QLatin1String("QXcbConnection: XCB error:"))) {
        if (message.contains(QLatin1String("(BadWindow)")) || message.contains(QLatin1String("(BadDrawable)"))) {
            return;
        }
        report("X error", message.mid(int(std::strlen("QXcbConnection: XCB error: "))).toStdString());
        return;
    }
    if (from_xcb && message.startsWith(QLatin1String("The X11 connection broke"))) {
        report("the connection to the X display was lost", message.toStdString());
        std::_Exit(1);
    }
    if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0 &&
        type != QtFatalMsg) {
        if (display_failure.isEmpty()) {
            display_failure = message;
        }
        return;
    }
    if (type == QtFatalMsg && QCoreApplication::instance() == nullptr) {
        report("cannot open the display", display_failure.isEmpty() ? message.toStdString()
                                                                     : display_failure.toStdString());
        std::_Exit(1);
    }
    qt_default_handler(type, context, message);
}

} // namespace

bool open() {
    if (QCoreApplication::instance() != nullptr) {
        return true;
    }
    if (qt_default_handler == nullptr) {
        qt_default_handler = qInstallMessageHandler(message_policy);
    }
    // The application object lives as long as the process: windows of the program and of tests may be made
    // at any time, and the process's end takes it down. Qt keeps a reference to the arguments.
    static int argc = 1;
    static char name[] = "plaudertor";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

void report(std::string_view what, std::string_view why) {
    std::fprintf(stderr, "%s: %.*s: %.*s\n", program_name, int(what.size()), what.data(), int(why.size()),
                 why.data());
}

void process_pending() {
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::processEvents();
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* connection = x11->connection();
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        }
    }
}

} // namespace wel_toolkit
