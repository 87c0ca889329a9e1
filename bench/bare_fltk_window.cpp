// The toolkit's floor: the program's window built the plain FLTK way, with stock widgets at the same
// places, the same font size and background, and the status panel drawn after the window's own drawing.
// Whatever the program costs beyond this is its own.
// The display is opened the way the program opens it, with XOpenDisplay handed to fl_open_display, after
// taking the character type and the input-method modifiers from the environment as FLTK itself does: under
// a UTF-8 locale XOpenIM then parses that locale's whole Compose table, the largest single cost of opening
// the display. Built with FLTK_OPENS_DISPLAY, it leaves all of that to FLTK's show().

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <clocale>
#include <initializer_list>

namespace {

class PANEL_WINDOW : public Fl_Window {
public:
    PANEL_WINDOW() : Fl_Window(705, 420, "Bare FLTK window") {}

    void draw() override {
        Fl_Window::draw();
        fl_color(FL_WHITE);
        fl_rectf(290, 15, 120, 95);
        fl_color(FL_BLACK);
        fl_rect(290, 15, 120, 95);
        fl_font(FL_HELVETICA, 12);
        fl_draw("Plaudertor", 315, 22 + fl_height() - fl_descent());
    }
};

template <class WIDGET>
WIDGET* place(int x, int y, int w, int h, const char* label) {
    auto* widget = new WIDGET(x, y, w, h, label);
    widget->labelsize(12);
    return widget;
}

} // namespace

int main() {
    PANEL_WINDOW window;
    window.color(fl_rgb_color(200, 200, 200));
    const Fl_Align text_align = FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP;
    place<Fl_Box>(480, 30, 180, 70,
                  "Mit dem Chat können nun alle Kollegen gleichzeitig miteinander kommunizieren.")
        ->align(text_align);
    place<Fl_Box>(
        30, 30, 180, 70,
        "1. Anmelden-Knopf drücken 2. Nachrichten schreiben  3. Senden-Knopf drücken   4. Nachrichten lesen")
        ->align(text_align);
    for (int x : {30, 260, 490}) {
        place<Fl_Hold_Browser>(x, 270, 180, 100, nullptr)->textsize(12);
    }
    const char* const groups[] = {"Kollege 1", "Kollege 2", "Kollege 3"};
    for (int i = 0; i < 3; ++i) {
        Fl_Box* frame = place<Fl_Box>(10 + 230 * i, 150, 220, 235, groups[i]);
        frame->box(FL_ENGRAVED_FRAME);
        frame->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
    }
    for (int x : {30, 260, 490}) {
        place<Fl_Button>(x, 180, 80, 20, "Anmelden");
    }
    for (int x : {130, 360, 590}) {
        place<Fl_Button>(x, 180, 80, 20, "Abmelden");
    }
    const char* const edits[] = {"hier schreiben", "...", "..."};
    for (int i = 0; i < 3; ++i) {
        auto* edit = place<Fl_Input>(30 + 230 * i, 210, 180, 25, nullptr);
        edit->textsize(12);
        edit->value(edits[i]);
    }
    const char* const sends[] = {"Senden", "Senden", "senden"};
    const int send_x[] = {90, 320, 540};
    for (int i = 0; i < 3; ++i) {
        place<Fl_Button>(send_x[i], 240, 55, 20, sends[i]);
    }
    window.end();
#ifndef FLTK_OPENS_DISPLAY
    std::setlocale(LC_CTYPE, "");
    XSetLocaleModifiers("");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    fl_open_display(display);
#endif
    window.show();
    return Fl::run();
}
