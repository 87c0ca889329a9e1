/*
 * Keeps drawing calls in call order, each text with the background colour set at that moment.
 */
#include "tests/support/panel_recorder.h"

void PANEL_RECORDER::rectangle(int left, int top, int right, int bottom) {
    rectangles_.push_back(RECTANGLE{left, top, right, bottom});
}

void PANEL_RECORDER::text_out(int x, int y, std::string_view text) {
    texts_.push_back(TEXT{x, y, std::string(text), background_color()});
}
