// The built program as a user meets it on a bare X server: its window and first picture, keys that must do
// nothing, starting without a display, and a window manager that is slow to tell its frame.

#include "tests/support/demo_program.h"
#include "tests/support/panel_pixels.h"
#include "tests/support/refusal_report.h"
#include "tests/support/settle_until.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const RGB background{200, 200, 200};

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(program.window(), 0u) << "the window never appeared";
        ASSERT_TRUE(program.wait_for_start_picture())
            << "panel at start: " << PANEL_PIXELS(program.grab()).summary();
    }

    // The first pixel where the two pictures differ, or "none".
    static std::string first_difference(const X_IMAGE& a, const X_IMAGE& b) {
        if (a.width() != b.width() || a.height() != b.height()) {
            return "size";
        }
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (!(a.pixel(x, y) == b.pixel(x, y))) {
                    return "(" + std::to_string(x) + ", " + std::to_string(y) +
                           "): " + to_string(a.pixel(x, y)) + " became " + to_string(b.pixel(x, y));
                }
            }
        }
        return "none";
    }

    X_SCREEN screen;
    X_INPUT input{screen};
    DEMO_PROGRAM program{screen, PLAUDERTOR_BINARY};
};

TEST_F(BinaryTest, OpensItsTitledWindowGreyWithTheEmptyPanel) {
    const unsigned long window = program.window();
    EXPECT_EQ(screen.title(window), "Demonstration: Plaudertor (Mediator)");
    const X_SCREEN::GEOMETRY geometry = screen.client_geometry(window);
    EXPECT_EQ(geometry.width, 705);
    EXPECT_EQ(geometry.height, 420);

    const X_IMAGE image = program.grab();
    for (const auto& [x, y] :
         {std::pair{0, 0}, {704, 0}, {0, 419}, {704, 419}, {250, 120}, {450, 130}, {700, 260}}) {
        EXPECT_EQ(image.pixel(x, y), background) << "at (" << x << ", " << y << ")";
    }
    EXPECT_EQ(PANEL_PIXELS(image).summary(), "box Plaudertor - - -");
}

// A task bar files the window under the desktop entry whose StartupWMClass is the window's class, and shows
// the icon the window carries (width, height, then that many ARGB pixels).
TEST_F(BinaryTest, BelongsToItsDesktopEntryAndCarriesTheIcon) {
    std::ifstream entry(PLAUDERTOR_DESKTOP_ENTRY);
    std::string line, startup_class;
    while (std::getline(entry, line)) {
        if (line.starts_with("StartupWMClass=")) {
            startup_class = line.substr(line.find('=') + 1);
        }
    }
    ASSERT_FALSE(startup_class.empty()) << "no StartupWMClass in " << PLAUDERTOR_DESKTOP_ENTRY;
    EXPECT_EQ(screen.window_class(program.window()), std::pair(std::string("plaudertor"), startup_class));

    const std::vector<long> icon = screen.cardinals(program.window(), "_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u) << "no _NET_WM_ICON";
    const long width = icon[0];
    const long height = icon[1];
    ASSERT_GE(width, 16);
    ASSERT_EQ(icon.size(), std::size_t(2 + width * height));
    const auto argb = [&](long x, long y) {
        return static_cast<std::uint32_t>(icon[std::size_t(2 + y * width + x)]);
    };
    EXPECT_EQ(argb(0, height - 1) >> 24, 0u) << "a corner is transparent";
    EXPECT_EQ(argb(width / 2, height / 2) >> 24, 0xFFu) << "the mediator in the middle is opaque";
    EXPECT_EQ(argb(width / 2, height / 2) & 0xFFFFFF, 0u) << "the mediator's middle dot is black";
}

// Escape would close a toolkit window by default, and Tab would move the focus to the next control: here
// neither does anything, whether the window or an edit field holds the focus.
TEST_F(BinaryTest, EscapeAndTabChangeNothing) {
    struct CASE {
        const char* focus;
        int x, y;
    };
    for (const CASE& c : {CASE{"window", 600, 120}, CASE{"edit field 1", 120, 222}}) {
        SCOPED_TRACE(std::string("focus on the ") + c.focus);
        input.click(program.window(), c.x, c.y);
        ASSERT_TRUE(program.round_trip());
        const X_IMAGE before = program.grab();

        input.key(XK_Escape);
        input.key(XK_Tab);
        ASSERT_TRUE(program.round_trip()) << "the program no longer paints";
        EXPECT_TRUE(program.process().running());
        EXPECT_TRUE(screen.is_viewable(program.window()));
        EXPECT_EQ(first_difference(before, program.grab()), "none");
    }
}

// Another program's request may name a window that is gone by the time the program answers it, or carry
// nonsense, and the server then refuses the answer. Either way the program goes on: silently when the
// window is merely gone, with one line otherwise.
TEST_F(BinaryTest, RequestsTheServerRefusesLeaveTheProgramWorking) {
    auto* display = static_cast<Display*>(screen.display());
    // A word selected in a field makes the program the owner of the primary selection, which it answers
    // requests for.
    input.double_click(program.window(), 60, 222);
    ASSERT_TRUE(program.round_trip());
    ASSERT_EQ(XGetSelectionOwner(display, XA_PRIMARY) != None, true) << "the selected word is no selection";
    const Window requestor = XCreateSimpleWindow(display, screen.root(), 0, 0, 1, 1, 0, 0, 0);
    const Window gone = XCreateSimpleWindow(display, screen.root(), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom property = XInternAtom(display, "PLAUDERTOR_TEST", False);
    const Atom no_atom = 0x1FFFFFFF;
    struct CASE {
        const char* what;
        Window requestor;
        Atom property;
        const char* said;
    };
    for (const CASE& c : {CASE{"the asking window is gone", gone, property, ""},
                          CASE{"no such property", requestor, no_atom, "BadAtom"}}) {
        SCOPED_TRACE(c.what);
        XEvent request{};
        request.xselectionrequest.type = SelectionRequest;
        request.xselectionrequest.owner = program.window();
        request.xselectionrequest.requestor = c.requestor;
        request.xselectionrequest.selection = XA_PRIMARY;
        request.xselectionrequest.target = targets;
        request.xselectionrequest.property = c.property;
        request.xselectionrequest.time = CurrentTime;
        XSendEvent(display, program.window(), False, NoEventMask, &request);
        XSync(display, False);
        // The first round trip has the server carry out the answer; by the second the program has read
        // the refusal. A window that is gone cannot be read back at all.
        bool paints = false;
        try {
            paints = program.round_trip() && program.round_trip();
        } catch (const std::exception&) {
        }
        ASSERT_TRUE(paints) << "the program no longer paints; it said: " << program.process().error_output();
        ASSERT_TRUE(program.process().running());
        const std::string said = program.process().error_output();
        expect_refusal_report(said, "plaudertor", c.said);
    }
    XDestroyWindow(display, requestor);

    program.click(input, "anmelden_1_button");
    EXPECT_TRUE(program.wait_for([](const X_IMAGE& image) {
        return PANEL_PIXELS(image).summary() == "box Plaudertor 1 - -";
    })) << "the program no longer answers clicks";
}

// Stands in for a window manager that announces it tells frame widths, but answers only once the window is
// on screen: the program opens at 705 x 420 and must then make room for the frame.
TEST(BinarySlowWindowManagerTest, WindowMakesRoomForAFrameToldLate) {
    X_SCREEN screen;
    auto* display = static_cast<Display*>(screen.display());
    const Window root = DefaultRootWindow(display);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&request), 1);
    XSync(display, False);

    DEMO_PROGRAM program(screen, PLAUDERTOR_BINARY);
    ASSERT_NE(program.window(), 0u) << "the window never appeared";
    ASSERT_TRUE(program.wait_for_start_picture());
    EXPECT_EQ(program.grab().width(), 705) << "no frame was told in time";

    const long frame[4] = {2, 3, 20, 4}; // left, right, top, bottom
    XChangeProperty(display, program.window(), extents, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(frame), 4);
    XSync(display, False);
    X_SCREEN::GEOMETRY size{};
    settle_until({}, [&] {
        size = screen.client_geometry(program.window());
        return size.width == 700 && size.height == 396;
    }, 10000, 10);
    EXPECT_EQ(size.width, 705 - 2 - 3);
    EXPECT_EQ(size.height, 420 - 20 - 4);

    XDeleteProperty(display, root, supported);
    XSync(display, False);
}

TEST(BinaryWithoutDisplayTest, SaysSoInOneLineAndFails) {
    // "DISPLAY" alone takes the variable out of the environment.
    const struct {
        const char* env;
        const char* said;
    } cases[] = {
        {"DISPLAY=:59999", "plaudertor: cannot open the X display \":59999\"\n"},
        {"DISPLAY=", "plaudertor: no X display is set (DISPLAY is empty)\n"},
        {"DISPLAY", "plaudertor: no X display is set (DISPLAY is not set)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        CHILD_PROCESS program({PLAUDERTOR_BINARY}, {c.env});
        const std::optional<int> code = program.wait_for_exit(10000);
        ASSERT_TRUE(code.has_value()) << "still running";
        EXPECT_EQ(*code, 1);
        EXPECT_EQ(program.error_output(), c.said);
    }
}

// A display that takes connections on a socket of its own: it never answers, or after a delay it hands each
// connection on to the test's real X server, as a slow remote display would, with every answer of the
// server held back for the given latency.
class SLOW_DISPLAY {
public:
    SLOW_DISPLAY(int number, std::optional<std::chrono::milliseconds> answer_after,
                 std::chrono::milliseconds latency = std::chrono::milliseconds(0))
        : path_("/tmp/.X11-unix/X" + std::to_string(number)), answer_after_(answer_after), latency_(latency) {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        unlink(path_.c_str());
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0) {
            throw std::runtime_error("cannot listen on " + path_);
        }
        server_ = std::thread([this] { serve(); });
    }
    ~SLOW_DISPLAY() {
        stop_ = true;
        server_.join();
        close(listener_);
        unlink(path_.c_str());
    }
    SLOW_DISPLAY(const SLOW_DISPLAY&) = delete;
    SLOW_DISPLAY& operator=(const SLOW_DISPLAY&) = delete;

private:
    void serve() {
        std::vector<int> clients;
        std::vector<std::thread> relays;
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) > 0) {
                const int client = accept(listener_, nullptr, nullptr);
                clients.push_back(client);
                if (answer_after_) {
                    relays.emplace_back([this, client] { relay(client); });
                }
            }
        }
        for (int client : clients) {
            shutdown(client, SHUT_RDWR);
        }
        for (std::thread& relay : relays) {
            relay.join();
        }
        for (int client : clients) {
            close(client);
        }
    }

    // Passes bytes both ways between the client and the real server until either side closes.
    void relay(int client) {
        std::this_thread::sleep_for(*answer_after_);
        const std::string display = std::getenv("DISPLAY");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", display.c_str() + 1);
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(server);
            return;
        }
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char buffer[65536];
        while (!stop_) {
            if (poll(ends, 2, 50) <= 0) {
                continue;
            }
            const int from = (ends[0].revents & (POLLIN | POLLHUP)) != 0 ? 0 : 1;
            const ssize_t n = read(ends[from].fd, buffer, sizeof buffer);
            if (from == 1) {
                std::this_thread::sleep_for(latency_);
            }
            // A client that left meanwhile must not end the test with SIGPIPE.
            if (n <= 0 || send(ends[1 - from].fd, buffer, std::size_t(n), MSG_NOSIGNAL) != n) {
                break;
            }
        }
        close(server);
    }

    std::string path_;
    std::optional<std::chrono::milliseconds> answer_after_;
    std::chrono::milliseconds latency_;
    int listener_ = -1;
    std::atomic<bool> stop_ = false;
    std::thread server_;
};

TEST(BinarySlowDisplayTest, ADisplayThatNeverAnswersIsGivenUpOnInOneLine) {
    SLOW_DISPLAY silent(59997, std::nullopt);
    CHILD_PROCESS program({PLAUDERTOR_BINARY}, {"DISPLAY=:59997"});
    const std::optional<int> code = program.wait_for_exit(20000);
    ASSERT_TRUE(code.has_value()) << "still waiting for the display";
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(program.error_output(), "plaudertor: the X display \":59997\" does not answer\n");
}

// The program started on the display and waited for it: its window appears, and it says nothing.
void expect_waited_for(const std::string& display, int timeout_ms) {
    X_SCREEN screen;
    CHILD_PROCESS program({PLAUDERTOR_BINARY}, {"DISPLAY=" + display});
    EXPECT_TRUE(screen.find_window("Demonstration: Plaudertor (Mediator)", timeout_ms).has_value())
        << "the window never appeared; the program said: " << program.error_output();
    EXPECT_TRUE(program.running());
    EXPECT_EQ(program.error_output(), "");
}

TEST(BinarySlowDisplayTest, ADisplayThatAnswersLateIsWaitedFor) {
    SLOW_DISPLAY slow(59996, std::chrono::milliseconds(2000));
    expect_waited_for(":59996", 15000);
}

// Only the connection is timed: a display far away answers each request late, and all the program asks at
// start-up then takes longer than the wait for an answer, but every answer comes.
TEST(BinarySlowDisplayTest, AStartThatTakesLongOnADistantDisplayIsWaitedFor) {
    SLOW_DISPLAY distant(59995, std::chrono::milliseconds(0), std::chrono::milliseconds(150));
    expect_waited_for(":59995", 60000);
}

} // namespace
