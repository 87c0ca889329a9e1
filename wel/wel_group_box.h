#pragma once

#include "wel/wel_control.h"

#include <string_view>

// A group box: an etched frame with its caption at the top left, around controls that belong together.
// It only draws; it sends no commands and leaves every click to the controls inside it.
class WEL_GROUP_BOX : public WEL_CONTROL {
public:
    WEL_GROUP_BOX(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width, int height,
                  int id);
};
