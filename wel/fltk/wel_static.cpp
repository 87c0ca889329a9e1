/*
 * Shows a wrapped text from the top left of a flat box, drawing the label itself so that its side
 * margins grow with the window's scale.
 */
#include "wel/wel_static.h"

#include "wel/fltk/wel_native.h"

#include <FL/Fl_Box.H>

namespace {

class STATIC_WIDGET : public Fl_Box {
public:
    STATIC_WIDGET(int x, int y, int width, int height, const WEL_SCALE& scale)
        : Fl_Box(FL_FLAT_BOX, x, y, width, height, nullptr), inset_(scale(3)) {
        align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    }

    // The toolkit keeps a left-aligned text 3 pixels from the edges whatever the scale.
    void draw() override {
        draw_box();
        // At scale 2 the inset is 6, so a widget 360 pixels wide wraps its text at 348.
        draw_label(x() + inset_, y(), w() - 2 * inset_, h());
    }

private:
    int inset_;
};

} // namespace

WEL_STATIC::WEL_STATIC(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width, int height,
                       int)
    : WEL_CONTROL(parent, native_control<STATIC_WIDGET>(parent, x, y, width, height, parent.native().scale),
                  text) {}
