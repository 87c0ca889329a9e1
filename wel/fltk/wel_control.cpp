/*
 * Ties a toolkit widget to its parent window: the constructor gives it label and font and adds it,
 * the getters read its place back in logical pixels, and its callback ends in the parent's
 * on_control_command.
 */
#include "wel/wel_control.h"

#include "wel/fltk/wel_native.h"
#include "wel/fltk/wel_toolkit.h"

#include <cstdio>
#include <exception>

WEL_CONTROL::WEL_CONTROL(WEL_FRAME_WINDOW& parent, std::unique_ptr<NATIVE> native, std::string_view text)
    : parent_(parent), native_(std::move(native)) {
    Fl_Widget* const widget = native_->widget.get();
    if (!text.empty()) {
        widget->copy_label(std::string(text).c_str());
    }
    widget->labelfont(wel_toolkit::default_font);
    widget->labelsize(parent_.native().scale(wel_toolkit::default_font_size));
    widget->callback([](Fl_Widget*, void* control) { static_cast<WEL_CONTROL*>(control)->notify(); }, this);
    // The toolkit's window deletes children it still holds, yet native_ owns this one: the control
    // must go first, as the widget's destructor then takes it out of the window.
    parent_.native().widget->add(widget);
    parent_.add_child(*this);
}

WEL_CONTROL::~WEL_CONTROL() = default;

int WEL_CONTROL::x() const {
    return parent_.native().scale.logical(native_->widget->x());
}

int WEL_CONTROL::y() const {
    return parent_.native().scale.logical(native_->widget->y());
}

int WEL_CONTROL::width() const {
    return parent_.native().scale.logical(native_->widget->w());
}

int WEL_CONTROL::height() const {
    return parent_.native().scale.logical(native_->widget->h());
}

std::string WEL_CONTROL::text() const {
    return native_->widget->label() != nullptr ? native_->widget->label() : "";
}

void WEL_CONTROL::notify() {
    // This runs inside the toolkit's event handling, so a std::exception from the parent is
    // printed and goes no further.
    try {
        parent_.on_control_command(*this);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "plaudertor: command not carried out: %s\n", failure.what());
    }
}
