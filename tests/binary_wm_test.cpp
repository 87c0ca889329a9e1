// The built program under a window manager: 705 × 420 is the size of the window with its frame, and the
// window opens at that size rather than being resized once the frame is known. Resizing, minimising and
// restoring it through the window manager leaves every control in place and the panel as it was.

#include "tests/support/child_process.h"
#include "tests/support/demo_program.h"
#include "tests/support/panel_pixels.h"
#include "tests/support/settle_until.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"

// Before Xlib, whose macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string title = "Demonstration: Plaudertor (Mediator)";

struct SIZE {
    int width, height;
    bool operator==(const SIZE&) const = default;
};

std::string to_string(const SIZE& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

TEST(BinaryWmTest, OuterSizeIs705By420FromTheFirstMap) {
    X_SCREEN screen;
    ASSERT_TRUE(screen.wait_for_window_manager()) << "no window manager";
    auto* display = static_cast<Display*>(screen.display());
    const Window root = DefaultRootWindow(display);
    // Every new top-level window is watched from its creation on, so that no resize after its first map
    // can pass unseen.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    CHILD_PROCESS program({PLAUDERTOR_BINARY});
    std::map<Window, bool> watched;
    Window client = 0;
    std::vector<SIZE> sizes_after_map; // the client size when first mapped, then at every change
    const auto watch = [&](Window window) {
        if (watched.emplace(window, true).second) {
            XSelectInput(display, window, StructureNotifyMask);
            XSync(display, False);
        }
    };
    const auto check_mapped = [&](Window window) {
        if (client == 0 && screen.title(window) == title && screen.is_viewable(window)) {
            client = window;
            const X_SCREEN::GEOMETRY geometry = screen.client_geometry(window);
            sizes_after_map.push_back(SIZE{geometry.width, geometry.height});
        }
    };

    // Until the window has been on screen with its frame for a second: long enough for any correction of
    // its size to show.
    std::optional<std::chrono::steady_clock::time_point> quiet_until;
    const auto follow = [&] {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                watch(event.xcreatewindow.window);
            } else if (event.type == ReparentNotify) {
                watch(event.xreparent.window);
            } else if (event.type == MapNotify) {
                check_mapped(event.xmap.window);
            } else if (event.type == ConfigureNotify && event.xconfigure.window == client) {
                const SIZE size{event.xconfigure.width, event.xconfigure.height};
                if (!(size == sizes_after_map.back())) {
                    sizes_after_map.push_back(size);
                }
            }
        }
        // A window mapped before it was watched is still caught here.
        if (client == 0) {
            if (auto found = screen.find_window(title, 0)) {
                watch(*found);
                check_mapped(*found);
            }
        }
        if (client != 0 && !quiet_until && screen.frame_extents(client)[2] > 0) {
            quiet_until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        }
    };
    settle_until(follow, [&] { return quiet_until && std::chrono::steady_clock::now() >= *quiet_until; },
                 20000, 5);

    ASSERT_NE(client, 0u) << "the window never appeared";
    const std::vector<long> frame = screen.frame_extents(client); // left, right, top, bottom
    ASSERT_GT(frame[2], 0) << "the window manager put no frame around the window";
    const X_SCREEN::GEOMETRY geometry = screen.client_geometry(client);
    EXPECT_EQ(geometry.width + frame[0] + frame[1], 705);
    EXPECT_EQ(geometry.height + frame[2] + frame[3], 420);

    std::string seen;
    for (const SIZE& size : sizes_after_map) {
        seen += " " + to_string(size);
    }
    EXPECT_EQ(sizes_after_map.size(), 1u) << "client sizes after the first map:" << seen;
}

TEST(BinaryWmTest, ResizingMinimisingAndRestoringKeepControlsAndPanel) {
    X_SCREEN screen;
    ASSERT_TRUE(screen.wait_for_window_manager()) << "no window manager";
    auto* display = static_cast<Display*>(screen.display());
    X_INPUT input(screen);
    DEMO_PROGRAM program(screen, PLAUDERTOR_BINARY);
    ASSERT_NE(program.window(), 0u) << "the window never appeared";
    ASSERT_TRUE(program.wait_for_start_picture());
    program.click(input, "anmelden_2_button");
    const auto panel_is = [&](const std::string& expected) {
        return program.wait_for(
            [&](const X_IMAGE& image) { return PANEL_PIXELS(image).summary() == expected; });
    };
    ASSERT_TRUE(panel_is("box Plaudertor - 2 -"));
    const X_IMAGE start = program.grab();

    // Asked of the window manager, as dragging the frame or maximising does.
    const auto resize_to = [&](int width, int height) {
        XResizeWindow(display, program.window(), unsigned(width), unsigned(height));
        XSync(display, False);
        // The server shows a grown window's new part before the program has painted it.
        return program.wait_for([&](const X_IMAGE& image) {
            return image.width() == width && image.height() == height &&
                   (width <= start.width() || image.pixel(width - 1, height - 1) == RGB{200, 200, 200}) &&
                   PANEL_PIXELS(image).summary() == "box Plaudertor - 2 -";
        });
    };
    ASSERT_TRUE(resize_to(500, 300)) << PANEL_PIXELS(program.grab()).summary();
    EXPECT_TRUE(program.grab().same_area(start, 0, 0, 500, 300)) << "a smaller window clips, nothing moves";

    ASSERT_TRUE(resize_to(900, 600));
    const X_IMAGE large = program.grab();
    EXPECT_TRUE(large.same_area(start, 0, 0, start.width(), start.height())) << "nothing moves or grows";
    EXPECT_EQ(large.count(start.width(), 0, 900 - start.width(), 600, RGB{200, 200, 200}),
              (900 - start.width()) * 600)
        << "the new area is background";

    ASSERT_TRUE(XIconifyWindow(display, program.window(), DefaultScreen(display)));
    XSync(display, False);
    ASSERT_TRUE(settle_until({}, [&] { return !screen.is_viewable(program.window()); }, 10000, 10))
        << "the window was not minimised";
    XMapWindow(display, program.window());
    XSync(display, False);
    ASSERT_TRUE(program.wait_for([&](const X_IMAGE& image) {
        return image.width() == 900 && image.same_area(large, 0, 0, 900, 600);
    })) << "after restoring: "
        << PANEL_PIXELS(program.grab()).summary();
}

} // namespace
