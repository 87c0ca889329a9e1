#pragma once

#include "wel/wel_control.h"

#include <string_view>

// A static text: left-aligned and word-wrapped inside its rectangle. It sends no commands.
class WEL_STATIC : public WEL_CONTROL {
public:
    WEL_STATIC(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width, int height, int id);
};
