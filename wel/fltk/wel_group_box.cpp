/*
 * Draws a captioned, etched frame whose top line runs through the middle of the caption. The
 * constructor fixes the scaled measures; draw() combines them with the label and font set by
 * WEL_CONTROL.
 */
#include "wel/wel_group_box.h"

#include "wel/fltk/wel_native.h"

#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <string>

namespace {

class GROUP_BOX_WIDGET : public Fl_Widget {
public:
    GROUP_BOX_WIDGET(int x, int y, int width, int height, const WEL_SCALE& scale)
        : Fl_Widget(x, y, width, height), caption_x_(scale(9)), caption_pad_(scale(2)) {
        // The etched frame is a dark ring inside a light one; each ring is as wide as a pen.
        for (const char* ring : {"HHWW", "WWHH"}) {
            for (int i = 0; i < scale.pen(); ++i) {
                // fl_frame reads four letters a ring, from the outside in: a pen of 2 gives
                // HHWWHHWWWWHHWWHH, four rings.
                frame_ += ring;
            }
        }
    }

    void draw() override {
        fl_font(labelfont(), labelsize());
        const int text_height = fl_height();
        const int frame_top = y() + text_height / 2;
        // With text 14 high the frame starts 7 lower and is 7 shorter, so its bottom stays at y()
        // + h().
        fl_frame(frame_.c_str(), x(), frame_top, w(), h() - (frame_top - y()));
        const char* caption = label() != nullptr ? label() : "";
        if (*caption != '\0') {
            const int caption_x = x() + caption_x_;
            const int caption_width = int(fl_width(caption)) + 2 * caption_pad_;
            fl_color(color());
            // Covers the frame line behind the caption, with a little room on either side.
            fl_rectf(caption_x - caption_pad_, y(), caption_width, text_height);
            fl_color(labelcolor());
            fl_draw(caption, caption_x, y() + text_height - fl_descent());
        }
    }

    // Refusing every event lets clicks reach controls inside the frame.
    int handle(int) override { return 0; }

private:
    std::string frame_;
    int caption_x_;
    int caption_pad_;
};

} // namespace

WEL_GROUP_BOX::WEL_GROUP_BOX(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width,
                             int height, int)
    : WEL_CONTROL(parent,
                  native_control<GROUP_BOX_WIDGET>(parent, x, y, width, height, parent.native().scale),
                  text) {}
