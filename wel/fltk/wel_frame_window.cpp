#include "wel/wel_frame_window.h"

#include "wel/fltk/wel_native.h"
#include "wel/fltk/wel_toolkit.h"
#include "wel/wel_control.h"
#include "wel/wel_paint_dc.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

class FRAME_WIDGET : public Fl_Window {
public:
    FRAME_WIDGET(WEL_FRAME_WINDOW& owner, std::string_view title) : Fl_Window(100, 100), owner_(owner) {
        end();
        copy_label(std::string(title).c_str());
        box(FL_FLAT_BOX);
        // Without a resizable child the toolkit leaves every control where it is when the window changes
        // size.
        resizable(nullptr);
        callback(on_close);
    }

    void draw() override {
        const bool erased = (damage() & ~FL_DAMAGE_CHILD) != 0;
        Fl_Window::draw();
        if (erased) {
            int x = 0, y = 0, w = 0, h = 0;
            fl_clip_box(0, 0, this->w(), this->h(), x, y, w, h);
            WEL_PAINT_DC paint_dc;
            const WEL_SCALE& scale = owner_.native().scale;
            paint_dc.native().scale = scale;
            // A failure in the window's painting ends here, so that it never unwinds through the event loop.
            try {
                owner_.on_paint(paint_dc, scale.logical(WEL_RECT{x, y, x + w, y + h}));
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "plaudertor: window not painted: %s\n", failure.what());
            }
        }
    }

    int handle(int event) override {
        switch (event) {
        // Keys no control used end here: no focus travel by Tab or arrows, no shortcuts, and Escape does
        // not close the window.
        case FL_KEYBOARD:
        case FL_SHORTCUT:
            return 1;
        // Focus moves to a control only by a click on it. When the window is activated again, the control
        // that had the focus gets it back; until one is clicked, the window keeps it itself rather than
        // handing it to its first child.
        case FL_PUSH: {
            const int handled = Fl_Window::handle(event);
            if (Fl::focus() != nullptr && Fl::focus() != this && find(Fl::focus()) < children()) {
                last_focus_ = Fl::focus();
            }
            return handled;
        }
        case FL_FOCUS:
            if (last_focus_ != nullptr && find(last_focus_) < children()) {
                last_focus_->take_focus();
            }
            return 1;
        default:
            return Fl_Window::handle(event);
        }
    }

private:
    static void on_close(Fl_Widget* window, void*) {
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
            return;
        }
        window->hide();
    }

    WEL_FRAME_WINDOW& owner_;
    // Compared with the children only, never followed unless it still is one.
    Fl_Widget* last_focus_ = nullptr;
};

void set_client_size(Fl_Window& widget, int width, int height) {
    widget.size(width, height);
    // The toolkit pins a window without a resizable child to every size the program gives it; the person
    // may still resize and maximise it.
    widget.size_range(1, 1);
}

// Makes the outer size, frame included, the size the program asked for. The window manager tells the
// frame in the screen's pixels.
void fit_frame(void* window, const WEL_RECT& frame) {
    auto& self = *static_cast<WEL_FRAME_WINDOW*>(window);
    const WEL_SCALE& scale = self.native().scale;
    set_client_size(*self.native().widget, scale(self.width()) - frame.left - frame.right,
                    scale(self.height()) - frame.top - frame.bottom);
}

} // namespace

WEL_FRAME_WINDOW::WEL_FRAME_WINDOW(std::string_view title) : native_(std::make_unique<NATIVE>()) {
    native_->widget = std::make_unique<FRAME_WIDGET>(*this, title);
    native_->scale = WEL_SCALE::of_desktop();
    // Asked this early, the window manager answers while the controls are built and opened with their
    // fonts, and show() finds the answer waiting instead of waiting for it.
    native_->frame_request.ask();
}

WEL_FRAME_WINDOW::~WEL_FRAME_WINDOW() = default;

void WEL_FRAME_WINDOW::resize(int width, int height) {
    width_ = width;
    height_ = height;
    set_client_size(*native_->widget, native_->scale(width), native_->scale(height));
}

void WEL_FRAME_WINDOW::show() {
    wel_toolkit::open_display();
    const std::optional<WEL_RECT> frame = native_->frame_request.answer();
    fit_frame(this, frame.value_or(WEL_RECT{}));
    native_->widget->color(wel_toolkit::to_fl(class_background().color()));
    if (!native_->widget->shown()) {
        // The window system reads both only when the window is created, i.e. when it is first shown.
        // The toolkit keeps the name as given and gives the class its capitalised form.
        const std::string name = class_name();
        if (!name.empty()) {
            native_->widget->xclass(name.c_str());
        }
        const WEL_ICON icon = class_icon();
        if (icon.side > 0 && icon.rgba.size() == 4 * std::size_t(icon.side) * std::size_t(icon.side)) {
            // The window keeps a copy.
            const Fl_RGB_Image image(icon.rgba.data(), icon.side, icon.side, 4);
            native_->widget->icon(&image);
        }
    }
    native_->widget->show();
    if (!frame) {
        native_->frame_request.await(*native_->widget, fit_frame, this);
    }
}

void WEL_FRAME_WINDOW::destroy() {
    native_->widget->hide();
}

void WEL_FRAME_WINDOW::invalidate() {
    native_->widget->redraw();
}

bool WEL_FRAME_WINDOW::shown() const {
    return native_->widget->shown() != 0;
}

std::string WEL_FRAME_WINDOW::title() const {
    return native_->widget->label() != nullptr ? native_->widget->label() : "";
}

std::uintptr_t WEL_FRAME_WINDOW::item() const {
    return native_->widget->shown() ? wel_platform::window_id(*native_->widget) : 0;
}

int WEL_FRAME_WINDOW::client_width() const {
    return native_->scale.logical(native_->widget->w());
}

int WEL_FRAME_WINDOW::client_height() const {
    return native_->scale.logical(native_->widget->h());
}

void WEL_FRAME_WINDOW::on_control_command(WEL_CONTROL&) {}

void WEL_FRAME_WINDOW::on_paint(WEL_PAINT_DC&, const WEL_RECT&) {}

void WEL_FRAME_WINDOW::add_child(WEL_CONTROL& control) {
    children_.push_back(&control);
}
