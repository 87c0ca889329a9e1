#include "wel/wel_control.h"

#include "wel/wel_frame_window.h"
#include "wel/fltk/wel_toolkit.h"

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <exception>

WEL_CONTROL::WEL_CONTROL(WEL_FRAME_WINDOW& parent, std::unique_ptr<Fl_Widget> widget, std::string_view text)
    : parent_(parent), widget_(std::move(widget)) {
    if (!text.empty()) {
        widget_->copy_label(std::string(text).c_str());
    }
    widget_->labelfont(wel_toolkit::default_font);
    widget_->labelsize(wel_toolkit::default_font_size);
    widget_->callback([](Fl_Widget*, void* control) { static_cast<WEL_CONTROL*>(control)->notify(); }, this);
    parent_.widget().add(widget_.get());
    parent_.add_child(*this);
}

WEL_CONTROL::~WEL_CONTROL() = default;

int WEL_CONTROL::x() const {
    return widget_->x();
}

int WEL_CONTROL::y() const {
    return widget_->y();
}

int WEL_CONTROL::width() const {
    return widget_->w();
}

int WEL_CONTROL::height() const {
    return widget_->h();
}

std::string WEL_CONTROL::text() const {
    return widget_->label() != nullptr ? widget_->label() : "";
}

void WEL_CONTROL::notify() {
    try {
        parent_.on_control_command(*this);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "plaudertor: command not carried out: %s\n", failure.what());
    }
}
