/*
 * Presents a single-selection list as a thin control over a WEL_LIST_WIDGET, which holds the
 * lines, selection and scroll position; each call is forwarded there, and the widget's commands
 * come back through notify().
 */
#include "wel/wel_single_selection_list_box.h"

#include "wel/qt/wel_list_widget.h"
#include "wel/qt/wel_native.h"

namespace {

// The cast is unchecked: it holds only for a control whose native widget was made as a
// WEL_LIST_WIDGET, as the constructor below does.
WEL_LIST_WIDGET& view(WEL_CONTROL& control) {
    return static_cast<WEL_LIST_WIDGET&>(*control.native().widget);
}

const WEL_LIST_WIDGET& view(const WEL_CONTROL& control) {
    return static_cast<const WEL_LIST_WIDGET&>(*control.native().widget);
}

} // namespace

WEL_SINGLE_SELECTION_LIST_BOX::WEL_SINGLE_SELECTION_LIST_BOX(WEL_FRAME_WINDOW& parent, int x, int y,
                                                             int width, int height, int)
    : WEL_CONTROL(parent, native_control<WEL_LIST_WIDGET>(parent, x, y, width, height)) {
    view(*this).trim_height();
    // The callback keeps a bare pointer to this control, so it must not run once the control is
    // gone.
    view(*this).on_command = [this] { notify(); };
}

void WEL_SINGLE_SELECTION_LIST_BOX::add_string(std::string_view line) {
    view(*this).add_line(line);
}

int WEL_SINGLE_SELECTION_LIST_BOX::count() const {
    return view(*this).count();
}

std::string WEL_SINGLE_SELECTION_LIST_BOX::i_th_text(int index) const {
    // Builds a string of the caller's own, which later changes to the list cannot alter; the index
    // is passed on unchecked.
    return std::string(view(*this).line(index));
}

void WEL_SINGLE_SELECTION_LIST_BOX::set_top_index(int index) {
    view(*this).set_top(index);
}

int WEL_SINGLE_SELECTION_LIST_BOX::top_index() const {
    return view(*this).top();
}

int WEL_SINGLE_SELECTION_LIST_BOX::selected_item() const {
    return view(*this).selected();
}

void WEL_SINGLE_SELECTION_LIST_BOX::select_item(int index) {
    view(*this).select(index);
}

int WEL_SINGLE_SELECTION_LIST_BOX::visible_lines() const {
    return view(*this).rows();
}

int WEL_SINGLE_SELECTION_LIST_BOX::line_height() const {
    return view(*this).line_height();
}

bool WEL_SINGLE_SELECTION_LIST_BOX::has_vertical_scroll_bar() const {
    return view(*this).scrollbar_shown();
}
