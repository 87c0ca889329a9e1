#pragma once

#include "wel/wel_frame_window.h"

// The program's icon as its window carries it: resources/plaudertor.svg at 48 x 48 pixels, kept as
// resources/plaudertor-48.rgba and made into an array by the build.
WEL_ICON programm_symbol();
