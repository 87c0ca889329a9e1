#pragma once

#include "wel/wel_dc.h"

#include <string>
#include <vector>

// A device context that draws nothing and remembers what it was asked to draw, so that a test can read
// the status panel's lines without reading pixels.
class PANEL_RECORDER : public WEL_DC {
public:
    struct TEXT {
        int x;
        int y;
        std::string text;
        WEL_COLOR_REF background;
        bool operator==(const TEXT&) const = default;
    };
    struct RECTANGLE {
        int left, top, right, bottom;
        bool operator==(const RECTANGLE&) const = default;
    };

    PANEL_RECORDER() { set_exists(true); }

    void rectangle(int left, int top, int right, int bottom) override;
    void text_out(int x, int y, std::string_view text) override;

    const std::vector<RECTANGLE>& rectangles() const { return rectangles_; }
    const std::vector<TEXT>& texts() const { return texts_; }

private:
    std::vector<RECTANGLE> rectangles_;
    std::vector<TEXT> texts_;
};
