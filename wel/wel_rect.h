#pragma once

// A rectangle in client coordinates; right and bottom lie just outside it.
struct WEL_RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
