#pragma once

#include "wel/wel_control.h"

#include <string_view>

// A push button: a mouse click, or the space bar while it has the focus, sends one command.
class WEL_PUSH_BUTTON : public WEL_CONTROL {
public:
    WEL_PUSH_BUTTON(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width, int height,
                    int id);

    // Sends the command exactly as a click does.
    void click();
};
