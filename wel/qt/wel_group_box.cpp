/*
 * Passes the base class a native control built on QGroupBox; the last argument is ignored.
 */
#include "wel/wel_group_box.h"

#include "wel/qt/wel_native.h"

#include <QGroupBox>

WEL_GROUP_BOX::WEL_GROUP_BOX(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width,
                             int height, int)
    : WEL_CONTROL(parent, native_control<QGroupBox>(parent, x, y, width, height), text) {}
