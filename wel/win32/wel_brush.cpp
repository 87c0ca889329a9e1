/*
 * Looks the system colour up at each call, so desktop colour changes show.
 */
#include "wel/wel_brush.h"

#include <windows.h>

WEL_COLOR_REF WEL_BRUSH::color() const {
    const COLORREF colour = GetSysColor(index_);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}
