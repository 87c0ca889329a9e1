/*
 * Makes a group box from the system's BUTTON class; the plain NATIVE it uses ignores commands, so
 * nothing the box sends reaches the frame.
 */
#include "wel/wel_group_box.h"

#include "wel/win32/wel_native.h"

WEL_GROUP_BOX::WEL_GROUP_BOX(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width,
                             int height, int id)
    : WEL_CONTROL(parent,
                  std::make_unique<NATIVE>(L"BUTTON",
                                           WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_GROUPBOX, 0, x,
                                           y, width, height, id),
                  text) {}
