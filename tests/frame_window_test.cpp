// The frame window's own repainting (invalidate() brings back everything, as when the window is uncovered),
// and failures in the window's reactions stopping short of the event loop.

#include "tests/support/x_screen.h"
#include "wel/wel_application.h"
#include "wel/wel_client_dc.h"
#include "wel/wel_frame_window.h"
#include "wel/wel_push_button.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

TEST(FrameWindowTest, AFailingReactionIsReportedAndGoesNoFurther) {
    FAILING_WINDOW fenster;
    WEL_PUSH_BUTTON knopf(fenster, "Knopf", 100, 100, 80, 20, -1);
    fenster.show();
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(WEL_APPLICATION::process_pending_messages());
    EXPECT_NO_THROW(knopf.click());
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("no memory for the line"), std::string::npos) << reported;
    EXPECT_TRUE(fenster.shown());
}

} // namespace
