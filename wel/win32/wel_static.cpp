/*
 * Builds a left-aligned text label on the system's STATIC window class and leaves everything after
 * construction to WEL_CONTROL.
 */
#include "wel/wel_static.h"

#include "wel/win32/wel_native.h"

WEL_STATIC::WEL_STATIC(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width, int height,
                       int id)
    : WEL_CONTROL(parent,
                  std::make_unique<NATIVE>(L"STATIC", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | SS_LEFT,
                                           0, x, y, width, height, id),
                  text) {}
