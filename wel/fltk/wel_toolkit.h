#pragma once

// What the layer asks of the toolkit underneath it, in one place: the window system's default font, the
// colours and boxes it gives controls, and the conversion of our colour values. Only the layer includes
// this.

#include "wel/wel_color_ref.h"

#include <FL/Enumerations.H>

#include <string>
#include <string_view>

namespace wel_toolkit {

// The window system's default font: a size at which every text of a 180-pixel-wide, 70-pixel-high
// static control still fits four short German lines.
inline constexpr Fl_Font default_font = FL_HELVETICA;
inline constexpr Fl_Fontsize default_font_size = 12;

Fl_Color to_fl(WEL_COLOR_REF color);

// The toolkit's raised and sunken boxes (of buttons and edit fields) with each of their two rings as wide
// as a pen of this many pixels; for one pixel, the toolkit's own boxes. The sunken box is the raised one
// pressed.
Fl_Boxtype raised_box(int pen);
Fl_Boxtype sunken_box(int pen);

// Opens the connection to the window system on first use, as the program does; fonts cannot be measured
// before. Without a connection there is nothing to show: the process ends, having said so.
void open_display();

// The text as it can be drawn: invalid UTF-8 bytes become U+FFFD, everything else stays as it is.
std::string drawable(std::string_view text);

} // namespace wel_toolkit
