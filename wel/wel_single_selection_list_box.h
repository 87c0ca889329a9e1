#pragma once

#include "wel/wel_control.h"

#include <string>
#include <string_view>

// A list box: lines in arrival order, each shown exactly as given, one of them selectable by mouse or
// keyboard. Its height is trimmed to a whole number of lines; a vertical scroll bar appears only while
// the lines overflow, and a line wider than the box is cut at its right edge. Selection, double clicks
// and focus changes are reported to the window; reading or setting the selection is left to callers.
class WEL_SINGLE_SELECTION_LIST_BOX : public WEL_CONTROL {
public:
    WEL_SINGLE_SELECTION_LIST_BOX(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id);

    void add_string(std::string_view line);
    int count() const;
    std::string i_th_text(int index) const;

    // Clamped to the scroll range, so the last line never rises above the bottom of the box.
    void set_top_index(int index);
    int top_index() const;

    bool selected() const { return selected_item() >= 0; }
    int selected_item() const;
    void select_item(int index);

    int visible_lines() const;
    int line_height() const;
    bool has_vertical_scroll_bar() const;
};
