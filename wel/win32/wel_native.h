#pragma once

// The Win32 side of the layer's objects, which the public headers keep opaque. Only the Win32 backend
// includes this. Texts are UTF-8 everywhere in the program and UTF-16 only where they cross into the
// system, through the W functions, so that no character is lost on the way.

#include "wel/wel_control.h"
#include "wel/wel_dc.h"
#include "wel/wel_frame_window.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wel_win32 {

// Invalid UTF-8 becomes U+FFFD.
std::wstring wide(std::string_view text);
std::string utf8(std::wstring_view text);
// What a window of the system can hold of a text: everything up to the first NUL.
std::wstring as_window_text(std::string_view text);
std::wstring window_text(HWND window);

// A text the program drew on a frame's client area, where it shows: in the client area's pixels.
struct DRAWN_TEXT {
    RECT place;
    std::wstring text;
};

} // namespace wel_win32

// A child window of a system control class. Besides the window it keeps what the window was made from
// and, while there is no window (before the frame exists, or after it was destroyed), what the window
// held, so that showing the frame again brings the control back as it was.
struct WEL_CONTROL::NATIVE {
    NATIVE(const wchar_t* class_name, DWORD style, DWORD ex_style, int x, int y, int width, int height,
           int id);
    NATIVE(const NATIVE&) = delete;
    NATIVE& operator=(const NATIVE&) = delete;
    virtual ~NATIVE();

    // Makes the window as a child of `parent`, at its place at the frame's scale and in the frame's font,
    // from what is kept.
    void create(const WEL_FRAME_WINDOW::NATIVE& frame);
    // Puts the window at its place and in the font of the frame's scale, which has just changed.
    void fit(const WEL_FRAME_WINDOW::NATIVE& frame);
    // Keeps what the window holds, just before the system destroys it with its frame.
    virtual void keep() {}
    // A command the window sent, with its notification code. Each kind passes on to the frame only the
    // notifications its class promises; a control that sends no commands passes on none.
    virtual void command(WEL_CONTROL& control, unsigned code);
    // The height the window takes of the one it is given at the present scale and font.
    virtual int fitted_height(int height) const { return height; }

    const wchar_t* const class_name;
    const DWORD style;
    const DWORD ex_style;
    const int id;
    // In logical pixels, as the window was given it; it never moves.
    const RECT place;
    HWND window = nullptr;
    std::string text;
    // The frame window object is gone before the control: nothing may reach back to it.
    bool orphaned = false;

protected:
    // Gives a new window the contents kept from the last one.
    virtual void restore() {}
};

struct WEL_FRAME_WINDOW::NATIVE {
    NATIVE();
    NATIVE(const NATIVE&) = delete;
    NATIVE& operator=(const NATIVE&) = delete;
    ~NATIVE();

    // Takes the screen's density in dots per inch (96 is the layout's own), with the desktop's message
    // font at that density.
    void use_dpi(UINT new_dpi);
    double factor() const { return dpi / 96.0; }
    int scaled(int logical) const;

    HWND window = nullptr;
    std::string title;
    UINT dpi = 0;
    // The desktop's message font at `dpi`, for every control and the panel: the System font the system
    // would otherwise give them is a bold bitmap font without "€" that cuts longer texts.
    HFONT font = nullptr;
    // The application's main window: destroying it ends the message loop.
    bool main = false;
    // The control that had the focus when the window was last deactivated; it gets it back on return.
    HWND last_focus = nullptr;
    // The controls that exist, in the order they were made; a command is delivered only to one of them.
    std::vector<WEL_CONTROL*> controls;
    // While above 0, the window procedure reaches no object: one of the layer's parts is being destroyed,
    // and the window object it belongs to may already have lost members of its own.
    int muted = 0;
    // The texts the window drew itself that show now, top to bottom, for assistive technology: a text
    // is there from its drawing until something is drawn over its place. Shared with the objects handed to
    // screen readers, which may outlive the window.
    std::shared_ptr<std::vector<wel_win32::DRAWN_TEXT>> drawn =
        std::make_shared<std::vector<wel_win32::DRAWN_TEXT>>();
    // What screen readers were last told of.
    std::vector<wel_win32::DRAWN_TEXT> announced;

    void text_drawn(const RECT& place, std::wstring text);
    void area_drawn(const RECT& place);
    // Tells screen readers when the drawn texts changed since they were last told.
    void announce();
};

struct WEL_DC::NATIVE {
    HDC dc = nullptr;
    HFONT font = nullptr;
    // The frame the context draws on, which keeps its drawn texts.
    WEL_FRAME_WINDOW::NATIVE* frame = nullptr;
    // From the layout's logical pixels to the screen's.
    double factor = 1.0;
};
