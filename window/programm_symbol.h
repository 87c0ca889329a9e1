#pragma once

#include "wel/wel_frame_window.h"

// The program's icon: docs/plaudertor.svg, rendered by scripts/render-icon.
WEL_ICON programm_symbol();
