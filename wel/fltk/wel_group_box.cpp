#include "wel/wel_group_box.h"

#include "wel/fltk/wel_native.h"

#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

namespace {

class GROUP_BOX_WIDGET : public Fl_Widget {
public:
    GROUP_BOX_WIDGET(int x, int y, int width, int height) : Fl_Widget(x, y, width, height) {}

    void draw() override {
        fl_font(labelfont(), labelsize());
        const int text_height = fl_height();
        const int frame_top = y() + text_height / 2;
        fl_draw_box(FL_ENGRAVED_FRAME, x(), frame_top, w(), h() - (frame_top - y()), FL_BLACK);
        const char* caption = label() != nullptr ? label() : "";
        if (*caption != '\0') {
            const int caption_x = x() + 9;
            const int caption_width = int(fl_width(caption)) + 4;
            fl_color(color());
            fl_rectf(caption_x - 2, y(), caption_width, text_height);
            fl_color(labelcolor());
            fl_draw(caption, caption_x, y() + text_height - fl_descent());
        }
    }

    int handle(int) override { return 0; }
};

} // namespace

WEL_GROUP_BOX::WEL_GROUP_BOX(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width,
                             int height, int)
    : WEL_CONTROL(parent, native_control(std::make_unique<GROUP_BOX_WIDGET>(x, y, width, height)), text) {}
