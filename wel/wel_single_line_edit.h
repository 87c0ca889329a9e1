#pragma once

#include "wel/wel_control.h"

#include <string>
#include <string_view>

// A one-line edit field with a sunken border that scrolls sideways while the user types. It reports
// every change of its text and every gain or loss of focus; it never holds a line break.
class WEL_SINGLE_LINE_EDIT : public WEL_CONTROL {
public:
    WEL_SINGLE_LINE_EDIT(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width, int height,
                         int id);

    std::string text() const override;

    // Replaces the text and reports the change at once, from inside this call.
    void set_text(std::string_view text);

    // The most bytes of UTF-8 a field holds on every window system; a longer text is cut to it, between
    // two characters.
    static constexpr int limit_in_bytes = 32767;

    int text_limit() const { return limit_in_bytes; }
};
