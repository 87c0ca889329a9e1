#pragma once

// What the layer asks of the toolkit as a whole, in one place: the application object Qt needs before any
// window, one policy for what Qt and the window system report, and the conversions between our texts and
// colours and Qt's. Only the layer includes this.

#include "wel/wel_color_ref.h"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

namespace wel_toolkit {

// Makes Qt's application object on first use, for the program and for tests that show windows in their
// own process alike, and connects to the display. Returns why there is no display, as one line to say, or
// nothing once connected; every later call returns the same. Said by nobody here: the caller decides.
const std::string& open();

// Handles every event already waiting, and returns once the window system has carried out the drawing
// that caused.
void process_pending();

// Our texts are UTF-8; a byte that is no part of a UTF-8 character shows as U+FFFD.
inline QString to_qt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline std::string from_qt(const QString& text) {
    return text.toStdString();
}
inline QColor to_qt(WEL_COLOR_REF color) {
    return {color.red(), color.green(), color.blue()};
}

} // namespace wel_toolkit
