/*
 * Implements a scrolling list of equally high lines as a toolkit group. Lines are appended to one
 * buffer with the offset of each end, and draw() visits only the rows in view, from top_ on.
 * set_top() and select() change the state without running the callback; select_and_report(), used
 * for mouse and keyboard input, also scrolls the new line into view and reports it. The scroll bar
 * must be updated whenever the count or top_ changes, which add_line() and set_top() see to.
 */
#include "wel/fltk/wel_list_view.h"

#include "wel/common/wel_text.h"
#include "wel/fltk/wel_toolkit.h"

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace {

constexpr int wheel_lines = 3;
// No line is drawn beyond this many bytes: far more than a list box shows, and drawing cost must not
// grow with a line's length.
constexpr std::size_t drawn_bytes = 2048;

// The font's own height, which does not grow exactly with its size, and a pen's width between lines.
int font_line_height(int font_size, const WEL_SCALE& scale) {
    // Fonts can be measured only with the display open, and a list may be built before its window
    // is shown.
    wel_toolkit::open_display();
    fl_font(wel_toolkit::default_font, font_size);
    return fl_height() + scale.pen();
}

std::string_view visible_part(std::string_view line) {
    return line.substr(0, wel_text::whole_characters(line, drawn_bytes));
}

} // namespace

// line_height_ is computed from font_size_, so font_size_ must stay declared before it in the
// class.
WEL_LIST_VIEW::WEL_LIST_VIEW(int x, int y, int width, int height, const WEL_SCALE& scale)
    : Fl_Group(x, y, width, height), font_size_(scale(wel_toolkit::default_font_size)), border_(scale.pen()),
      text_inset_(scale(2)), line_height_(font_line_height(font_size_, scale)) {
    // The window system trims a list box to a whole number of lines.
    rows_ = std::max(1, (height - 2 * border_) / line_height_);
    size(width, rows_ * line_height_ + 2 * border_);
    const int bar_width = scale(Fl::scrollbar_size());
    // Built before end(), while this group is still the current one, so the bar becomes its child
    // and is deleted with it.
    scrollbar_ = new Fl_Scrollbar(x + width - border_ - bar_width, y + border_, bar_width, h() - 2 * border_);
    scrollbar_->slider(wel_toolkit::raised_box(scale.pen()));
    scrollbar_->callback(
        [](Fl_Widget* bar, void* view) {
            static_cast<WEL_LIST_VIEW*>(view)->set_top(static_cast<Fl_Scrollbar*>(bar)->value());
        },
        this);
    scrollbar_->hide();
    end();
    box(FL_BORDER_BOX);
    color(FL_BACKGROUND2_COLOR);
    resizable(nullptr);
}

void WEL_LIST_VIEW::add_line(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
    update_scrollbar();
    // Only a line that lands in view needs drawing: with top_ 0 and 6 rows, the sixth line does
    // and the seventh does not.
    if (count() - top_ <= rows_) {
        redraw();
    }
}

// The view points into text_, so it holds only until the next add_line(), which may move the
// buffer.
std::string_view WEL_LIST_VIEW::line(int index) const {
    if (index < 0 || index >= count()) {
        return {};
    }
    const std::size_t begin = index == 0 ? 0 : ends_[std::size_t(index) - 1];
    return std::string_view(text_).substr(begin, ends_[std::size_t(index)] - begin);
}

void WEL_LIST_VIEW::set_top(int index) {
    // The last page stays full: 10 lines in 6 rows allow a top_ of at most 4.
    const int top = std::clamp(index, 0, std::max(0, count() - rows_));
    if (top != top_) {
        top_ = top;
        update_scrollbar();
        redraw();
    }
}

void WEL_LIST_VIEW::select(int index) {
    // An index outside the list clears the selection.
    const int selected = index >= 0 && index < count() ? index : -1;
    if (selected != selected_) {
        selected_ = selected;
        redraw();
    }
}

bool WEL_LIST_VIEW::scrollbar_shown() const {
    return scrollbar_->visible() != 0;
}

void WEL_LIST_VIEW::update_scrollbar() {
    if (count() > rows_) {
        // Setting the value does not run the bar's callback, so set_top() is not entered again
        // from here.
        scrollbar_->value(top_, rows_, 0, count());
        scrollbar_->linesize(1);
        if (!scrollbar_->visible()) {
            scrollbar_->show();
            redraw();
        }
    } else if (scrollbar_->visible()) {
        scrollbar_->hide();
        redraw();
    }
}

void WEL_LIST_VIEW::draw() {
    const int text_width = w() - 2 * border_ - (scrollbar_shown() ? scrollbar_->w() : 0);
    // When only the scroll bar is damaged, the lines are left as they are and just the bar is
    // updated below.
    if (damage() & ~FL_DAMAGE_CHILD) {
        draw_box();
        fl_color(FL_FOREGROUND_COLOR);
        // The box brings a border of one pixel; further rings inside it make up the rest of
        // border_.
        for (int ring = 1; ring < border_; ++ring) {
            fl_rect(x() + ring, y() + ring, w() - 2 * ring, h() - 2 * ring);
        }
        fl_push_clip(x() + border_, y() + border_, text_width, h() - 2 * border_);
        fl_font(wel_toolkit::default_font, font_size_);
        const bool focused = Fl::focus() == this;
        const int last = std::min(count(), top_ + rows_);
        for (int index = top_; index < last; ++index) {
            const int line_y = y() + border_ + (index - top_) * line_height_;
            if (index == selected_) {
                fl_color(FL_SELECTION_COLOR);
                fl_rectf(x() + border_, line_y, text_width, line_height_);
                fl_color(fl_contrast(FL_FOREGROUND_COLOR, FL_SELECTION_COLOR));
            } else {
                fl_color(FL_FOREGROUND_COLOR);
            }
            const std::string shown = wel_toolkit::drawable(visible_part(line(index)));
            fl_push_clip(x() + border_, line_y, text_width, line_height_);
            fl_draw(shown.data(), int(shown.size()), x() + border_ + text_inset_,
                    line_y + fl_height() - fl_descent());
            fl_pop_clip();
        }
        if (focused) {
            // With nothing selected the focus mark sits on the first line; it is left out while
            // its line is scrolled away.
            const int caret = std::max(selected_, 0);
            if (caret >= top_ && caret < top_ + rows_) {
                fl_color(FL_FOREGROUND_COLOR);
                fl_line_style(FL_DOT, border_ > 1 ? border_ : 0);
                fl_rect(x() + border_, y() + border_ + (caret - top_) * line_height_, text_width,
                        line_height_);
                // The line style outlasts this call, so it is put back for whatever is drawn next.
                fl_line_style(0);
            }
        }
        fl_pop_clip();
    }
    if (scrollbar_shown()) {
        if (damage() & ~FL_DAMAGE_CHILD) {
            draw_child(*scrollbar_);
        } else {
            update_child(*scrollbar_);
        }
    }
}

int WEL_LIST_VIEW::line_at(int y) const {
    const int row = (y - this->y() - border_) / line_height_;
    // A pointer dragged above or below the list counts as on the first or last row; a row below
    // the last line gives -1.
    const int index = top_ + std::clamp(row, 0, rows_ - 1);
    return index < count() ? index : -1;
}

void WEL_LIST_VIEW::select_and_report(int index) {
    if (index >= 0 && index != selected_) {
        select(index);
        if (selected_ < top_) {
            set_top(selected_);
        } else if (selected_ >= top_ + rows_) {
            // Makes the line the last one in view: selecting 7 with 6 rows and top_ 0 gives top_
            // 2.
            set_top(selected_ - rows_ + 1);
        }
        do_callback();
    }
}

int WEL_LIST_VIEW::handle(int event) {
    const bool on_scrollbar = scrollbar_shown() && Fl::event_inside(scrollbar_);
    switch (event) {
    case FL_PUSH:
        if (on_scrollbar) {
            return Fl_Group::handle(event);
        }
        take_focus();
        // The first click of a double click has already selected the line, so the second only
        // reports.
        if (Fl::event_clicks() > 0) {
            do_callback();
        } else {
            select_and_report(line_at(Fl::event_y()));
        }
        return 1;
    case FL_DRAG:
        // Holds only if the press began on the lines; a drag begun on the scroll bar stays with
        // the bar.
        if (Fl::pushed() == this) {
            select_and_report(line_at(Fl::event_y()));
            return 1;
        }
        return Fl_Group::handle(event);
    case FL_RELEASE:
        return Fl::pushed() == this ? 1 : Fl_Group::handle(event);
    case FL_MOUSEWHEEL:
        if (count() > rows_ && Fl::event_dy() != 0) {
            set_top(top_ + wheel_lines * Fl::event_dy());
            return 1;
        }
        return 0;
    case FL_FOCUS:
    case FL_UNFOCUS:
        redraw();
        do_callback();
        return 1;
    case FL_KEYBOARD: {
        const int current = selected_;
        switch (Fl::event_key()) {
        case FL_Up:
            select_and_report(std::max(current - 1, 0));
            return 1;
        case FL_Down:
            select_and_report(std::min(current + 1, count() - 1));
            return 1;
        case FL_Page_Up:
            // A page is one row less than the view, keeping a line of overlap: with 6 rows, 10
            // goes to 5.
            select_and_report(std::max(current - (rows_ - 1), 0));
            return 1;
        case FL_Page_Down:
            select_and_report(std::min(std::max(current, 0) + rows_ - 1, count() - 1));
            return 1;
        case FL_Home:
            select_and_report(count() > 0 ? 0 : -1);
            return 1;
        case FL_End:
            select_and_report(count() - 1);
            return 1;
        default:
            return 0;
        }
    }
    default:
        return Fl_Group::handle(event);
    }
}
