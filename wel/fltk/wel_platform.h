#pragma once

// What the FLTK backend needs from the window system beneath the toolkit, where the toolkit does not
// say it for every platform alike: the connection, waiting for the server, the desktop's scale and the
// window manager's frame. One source file per window system implements it.

#include "wel/wel_rect.h"

#include <cstdint>
#include <optional>

class Fl_Window;

namespace wel_platform {

// Opens the connection to the window system once, for the program and for tests that show windows in their
// own process alike, with one policy for the errors it reports; without a connection, says so in one line
// and returns false.
bool open_display();

// Returns once the window system has carried out every drawing request sent so far.
void finish_drawing();

// The desktop's scale factor for a layout drawn at 96 DPI, as its settings say; 1 when they say nothing.
// The connection must be open.
double scale_factor();

// The window system's identifier of a window on screen.
std::uintptr_t window_id(Fl_Window& window);

// A question to the window manager about the widths of the frame it puts around a normal window.
class FRAME_REQUEST {
public:
    FRAME_REQUEST() = default;
    FRAME_REQUEST(const FRAME_REQUEST&) = delete;
    FRAME_REQUEST& operator=(const FRAME_REQUEST&) = delete;
    ~FRAME_REQUEST();

    // Asks, if the connection is open and a window manager runs that answers such questions.
    void ask();
    // The frame (left, top, right, bottom widths), waiting a short while for the answer if it has not
    // come yet: none without a window manager, nothing if it did not answer in time.
    std::optional<WEL_RECT> answer();
    // A window manager that is slow to answer still tells the frame once the window has one: `fit` is
    // called with it then, once.
    void await(Fl_Window& window, void (*fit)(void* owner, const WEL_RECT& frame), void* owner);

private:
    static int on_event(void* event, void*);
    void stop_awaiting();

    enum class STATE { not_asked, no_window_manager, asked };
    STATE state_ = STATE::not_asked;
    // While asked: the window the window manager writes the frame's widths to.
    std::uintptr_t probe_ = 0;
    // While the window manager still owes the frame's widths: the property it will write them to.
    std::uintptr_t awaited_atom_ = 0;
    Fl_Window* window_ = nullptr;
    void (*fit_)(void*, const WEL_RECT&) = nullptr;
    void* owner_ = nullptr;
};

} // namespace wel_platform
