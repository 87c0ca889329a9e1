#pragma once

#include "wel/fltk/wel_scale.h"

#include <FL/Fl_Group.H>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Fl_Scrollbar;

// The toolkit widget behind a list box: lines in arrival order, drawn literally, one of them selectable,
// a vertical scroll bar only while the lines overflow. All lines share one buffer and every line has the
// same height, so adding a line and scrolling to it cost the same however many lines there are.
// It reports selection, double click and focus changes through its callback; what they mean is the
// caller's business.
class WEL_LIST_VIEW : public Fl_Group {
public:
    // At the screen's place; the scale gives the font, the border and the scroll bar their sizes.
    WEL_LIST_VIEW(int x, int y, int width, int height, const WEL_SCALE& scale);

    void add_line(std::string_view line);
    int count() const { return int(ends_.size()); }
    std::string_view line(int index) const;

    int top() const { return top_; }
    void set_top(int index);

    int selected() const { return selected_; }
    void select(int index);

    int rows() const { return rows_; }
    int line_height() const { return line_height_; }
    bool scrollbar_shown() const;

    void draw() override;
    int handle(int event) override;

private:
    int line_at(int y) const;
    void update_scrollbar();
    void select_and_report(int index);

    std::string text_;
    std::vector<std::size_t> ends_;
    Fl_Scrollbar* scrollbar_;
    int font_size_;
    int border_;
    int text_inset_;
    int line_height_;
    int rows_;
    int top_ = 0;
    int selected_ = -1;
};
