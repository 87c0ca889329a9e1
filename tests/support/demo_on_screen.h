#pragma once

#include "tests/support/demo_shown.h"
#include "tests/support/x_input.h"

#include <functional>
#include <string>

// The shown demonstration window with a person's hands on it: clicks on its controls and typing go
// through the X server as real input.
class DEMO_ON_SCREEN : public DEMO_SHOWN {
public:
    DEMO_ON_SCREEN();

    // Clicks the middle of a control and handles what follows.
    void click(const WEL_CONTROL& control);
    // Clicks into the field, selects all it holds, deletes it and types the text, as a person would.
    // False if the field was not emptied.
    bool replace_text(WEL_SINGLE_LINE_EDIT& edit, const std::string& text);

    X_INPUT input;
};
