// The frame window's own repainting (invalidate() brings back everything, as when the window is uncovered),
// failures in the window's reactions stopping short of the event loop, what it asks the window manager
// about its frame, and what the layer does when the server refuses one of its requests.

#include "tests/support/refusal_report.h"
#include "tests/support/x_screen.h"
#include "wel/wel_application.h"
#include "wel/wel_client_dc.h"
#include "wel/wel_frame_window.h"
#include "wel/wel_push_button.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

class PAINT_COUNTING_WINDOW : public WEL_FRAME_WINDOW {
public:
    PAINT_COUNTING_WINDOW() : WEL_FRAME_WINDOW("frame window test") { resize(300, 200); }

    void on_paint(WEL_PAINT_DC&, const WEL_RECT& invalid_rect) override {
        ++paints;
        last_rect = invalid_rect;
    }
    WEL_BRUSH class_background() const override {
        return WEL_BRUSH::system_color(WEL_BRUSH::color_scrollbar);
    }

    int paints = 0;
    WEL_RECT last_rect;
};

TEST(FrameWindowTest, InvalidateErasesAndRepaintsTheWholeClientArea) {
    PAINT_COUNTING_WINDOW fenster;
    WEL_PUSH_BUTTON knopf(fenster, "Knopf", 100, 100, 80, 20, -1);
    fenster.show();
    WEL_APPLICATION::process_pending_messages();
    X_SCREEN screen;
    const X_IMAGE before = screen.grab(fenster.item());
    const RGB background{200, 200, 200};
    ASSERT_EQ(before.pixel(5, 5), background);

    // Paint over everything, button included, as another program's window might have covered it.
    WEL_CLIENT_DC dc(fenster);
    dc.get();
    dc.rectangle(0, 0, fenster.client_width(), fenster.client_height());
    dc.release();
    WEL_APPLICATION::process_pending_messages();
    ASSERT_EQ(screen.grab(fenster.item()).pixel(5, 5), (RGB{255, 255, 255}));

    const int paints_before = fenster.paints;
    fenster.invalidate();
    EXPECT_EQ(fenster.paints, paints_before) << "the repaint waits for the next handling of messages";
    WEL_APPLICATION::process_pending_messages();
    EXPECT_EQ(fenster.paints, paints_before + 1);
    EXPECT_EQ(fenster.last_rect.left, 0);
    EXPECT_EQ(fenster.last_rect.top, 0);
    EXPECT_EQ(fenster.last_rect.right, fenster.client_width());
    EXPECT_EQ(fenster.last_rect.bottom, fenster.client_height());

    const X_IMAGE after = screen.grab(fenster.item());
    EXPECT_EQ(after.pixel(5, 5), background);
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
}

// A window whose every reaction fails, as one that runs out of memory would.
class FAILING_WINDOW : public WEL_FRAME_WINDOW {
public:
    FAILING_WINDOW() : WEL_FRAME_WINDOW("failing window") { resize(300, 200); }
    void on_control_command(WEL_CONTROL&) override { throw std::runtime_error("no memory for the line"); }
    void on_paint(WEL_PAINT_DC&, const WEL_RECT&) override { throw std::runtime_error("no memory to paint"); }
};

// An application for a window made by the test, under a name of the test's choosing.
class NAMED_APPLICATION : public WEL_APPLICATION {
public:
    NAMED_APPLICATION(std::string_view name, WEL_FRAME_WINDOW& window) : WEL_APPLICATION(name), window_(window) {}
    WEL_FRAME_WINDOW& main_window() override { return window_; }

private:
    WEL_FRAME_WINDOW& window_;
};

// The name the layer says things under while no application names the program: the process's, as started.
std::string process_name() {
    const std::string started = testing::internal::GetArgvs().front();
    return started.substr(started.find_last_of('/') + 1);
}

TEST(FrameWindowTest, AFailingReactionIsSaidInOneLineAfterTheProgramsNameAndGoesNoFurther) {
    FAILING_WINDOW fenster;
    WEL_PUSH_BUTTON knopf(fenster, "Knopf", 100, 100, 80, 20, -1);
    fenster.show();
    testing::internal::CaptureStderr();
    WEL_APPLICATION::process_pending_messages();
    testing::internal::GetCapturedStderr();
    const std::function<void()> click = [&] { knopf.click(); };
    const std::function<void()> repaint = [&] {
        fenster.invalidate();
        WEL_APPLICATION::process_pending_messages();
    };
    const struct {
        const char* what;
        const std::function<void()>& reaction;
        const char* application;
        std::string said;
    } cases[] = {
        {"a command", click, "versuch", "versuch: command not carried out: no memory for the line\n"},
        {"a repaint", repaint, "versuch", "versuch: window not painted: no memory to paint\n"},
        {"a command, no application", click, nullptr,
         process_name() + ": command not carried out: no memory for the line\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<NAMED_APPLICATION> application;
        if (c.application != nullptr) {
            application.emplace(c.application, fenster);
        }
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(c.reaction());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_TRUE(fenster.shown());
    }
}

// A control and its window may go in either order: the window's toolkit side owns the control's, and the
// control lets go of it when it goes first. The window lists only the controls that still exist.
TEST(FrameWindowTest, ControlsAndTheirWindowMayGoInEitherOrder) {
    auto fenster = std::make_unique<PAINT_COUNTING_WINDOW>();
    auto knopf = std::make_unique<WEL_PUSH_BUTTON>(*fenster, "Knopf", 100, 100, 80, 20, -1);
    {
        WEL_PUSH_BUTTON kurz(*fenster, "kurz", 10, 10, 80, 20, -1);
        EXPECT_EQ(fenster->children().size(), 2u);
    }
    ASSERT_EQ(fenster->children().size(), 1u);
    EXPECT_EQ(fenster->children()[0], knopf.get());
    fenster->show();
    WEL_APPLICATION::process_pending_messages();
    fenster.reset();
    EXPECT_EQ(knopf->text(), "") << "a control whose window is gone has nothing left to show";
    knopf.reset();
}

// The window system's side of a window, control or context changes only through an object that may change.
template <class T>
constexpr bool native_side_follows_const =
    std::is_same_v<decltype(std::declval<T&>().native()), typename T::NATIVE&>&&
        std::is_same_v<decltype(std::declval<const T&>().native()), const typename T::NATIVE&>;
static_assert(native_side_follows_const<WEL_FRAME_WINDOW> && native_side_follows_const<WEL_CONTROL> &&
              native_side_follows_const<WEL_DC>);

// Stands in for a window manager that announces it tells frame widths but answers only once a window is on
// screen, so that every window shown waits for its answer.
class LateFrameTest : public ::testing::Test {
protected:
    LateFrameTest() {
        const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
        XChangeProperty(display, screen.root(), supported, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&request), 1);
        XSync(display, False);
    }
    ~LateFrameTest() override {
        XDeleteProperty(display, screen.root(), supported);
        XSync(display, False);
    }

    void tell_frame(std::uintptr_t window, const long (&frame)[4]) {
        XChangeProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(frame), 4);
        XSync(display, False);
    }

    // Handles the windows' events until the condition holds, for at most five seconds.
    static bool until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            WEL_APPLICATION::process_pending_messages();
        }
        return true;
    }

    X_SCREEN screen;
    Display* display = static_cast<Display*>(screen.display());
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
};

// Two windows wait for their frames and one closes first: the other still gets its answer, and the closed
// one is never asked about it.
TEST_F(LateFrameTest, AWindowStillMakesRoomForItsFrameAfterAnotherWaitingWindowClosed) {
    auto first = std::make_unique<PAINT_COUNTING_WINDOW>();
    PAINT_COUNTING_WINDOW second;
    first->show();
    second.show();
    WEL_APPLICATION::process_pending_messages();
    ASSERT_EQ(second.client_width(), 300) << "a frame was told before any was asked for";
    first.reset();

    const long frame[4] = {2, 3, 20, 4}; // left, right, top, bottom
    tell_frame(second.item(), frame);
    EXPECT_TRUE(until([&] { return second.client_width() == 300 - 2 - 3; }));
    EXPECT_EQ(second.client_height(), 200 - 20 - 4);
}

// Any client can write a window's frame widths, in any form: nothing but four 32-bit widths that leave the
// window some room is taken, so the window keeps its size rather than read past the property or shrink to
// nothing; a proper answer after them is still heard.
TEST_F(LateFrameTest, FrameWidthsOfAnotherFormOrBeyondTheScreenAreNotTaken) {
    PAINT_COUNTING_WINDOW fenster;
    fenster.show();
    WEL_APPLICATION::process_pending_messages();
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const unsigned char bytes[4] = {2, 3, 20, 4};
    const long one[1] = {20};
    const long huge[4] = {2147483647, 2147483647, 2147483647, 2147483647};
    const long wider_than_the_screen[4] = {100000, 100000, 100000, 100000};
    const struct {
        const char* what;
        Atom type;
        int format;
        const unsigned char* data;
        int items;
    } cases[] = {
        {"8-bit items", XA_CARDINAL, 8, bytes, 4},
        {"one item", XA_CARDINAL, 32, reinterpret_cast<const unsigned char*>(one), 1},
        {"not CARDINAL", XA_ATOM, 32, reinterpret_cast<const unsigned char*>(wider_than_the_screen), 4},
        {"the largest int", XA_CARDINAL, 32, reinterpret_cast<const unsigned char*>(huge), 4},
        {"wider than the screen", XA_CARDINAL, 32, reinterpret_cast<const unsigned char*>(wider_than_the_screen), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XChangeProperty(display, fenster.item(), extents, c.type, c.format, PropModeReplace, c.data, c.items);
        XSync(display, False);
        WEL_APPLICATION::process_pending_messages();
        EXPECT_EQ(fenster.client_width(), 300);
        EXPECT_EQ(fenster.client_height(), 200);
    }
    const long frame[4] = {2, 3, 20, 4};
    tell_frame(fenster.item(), frame);
    EXPECT_TRUE(until([&] { return fenster.client_width() == 300 - 2 - 3; }));
    EXPECT_EQ(fenster.client_height(), 200 - 20 - 4);
}

// A test that shows windows in its own process meets the same policy for refused requests as the program:
// silence about a window that is gone, one line about anything else, and in either case it goes on.
TEST(ErrorPolicyTest, TheLayersConnectionInATestIsTreatedAsTheProgramsIs) {
    PAINT_COUNTING_WINDOW fenster;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_window_t gone = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, gone, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_destroy_window(connection, gone);
    const struct {
        const char* what;
        xcb_window_t window;
        xcb_atom_t property;
        const char* said;
    } cases[] = {
        {"a window that is gone", gone, XCB_ATOM_WM_NAME, ""},
        {"no such property", window, 0x1FFFFFFF, "BadAtom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, c.window, c.property, XCB_ATOM_STRING, 8, 1, "x");
        // The refusal comes back as an event, handled with the window's other events.
        WEL_APPLICATION::process_pending_messages();
        const std::string said = testing::internal::GetCapturedStderr();
        expect_refusal_report(said, process_name(), c.said);
    }
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
}

} // namespace
