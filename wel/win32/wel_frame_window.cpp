#include "wel/wel_frame_window.h"

#include "wel/common/wel_report.h"
#include "wel/common/wel_scaling.h"
#include "wel/wel_control.h"
#include "wel/wel_paint_dc.h"
#include "wel/win32/wel_accessible.h"
#include "wel/win32/wel_native.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace {

constexpr const wchar_t* class_name = L"WELFrameWindowClass";

WEL_FRAME_WINDOW* owner(HWND window) {
    return reinterpret_cast<WEL_FRAME_WINDOW*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void paint(WEL_FRAME_WINDOW& frame, HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    {
        WEL_PAINT_DC paint_dc;
        paint_dc.native().dc = dc;
        paint_dc.native().font = frame.native().font;
        paint_dc.native().factor = frame.native().factor();
        paint_dc.native().frame = &frame.native();
        // The logical rectangle that covers the one the system repaints.
        const RECT& r = paint.rcPaint;
        const double factor = frame.native().factor();
        const WEL_RECT invalid{int(std::floor(r.left / factor)), int(std::floor(r.top / factor)),
                               int(std::ceil(r.right / factor)), int(std::ceil(r.bottom / factor))};
        // A failure in it ends there: the paint request is closed all the same.
        frame.paint(paint_dc, invalid);
    }
    EndPaint(window, &paint);
    frame.native().announce();
}

// A command reaches a control only if it names a window that still exists and is one of this frame's
// controls; menu and accelerator commands name none.
void route_command(WEL_FRAME_WINDOW& frame, WPARAM w_param, LPARAM l_param) {
    const HWND source = reinterpret_cast<HWND>(l_param);
    if (source == nullptr || !IsWindow(source)) {
        return;
    }
    for (WEL_CONTROL* control : frame.native().controls) {
        if (control->native().window == source) {
            control->native().command(*control, HIWORD(w_param));
            return;
        }
    }
}

// The frame's controls keep what they hold; the system destroys their windows right after.
void forget_windows(WEL_FRAME_WINDOW& frame) {
    for (WEL_CONTROL* control : frame.native().controls) {
        if (control->native().window != nullptr) {
            control->native().keep();
            control->native().window = nullptr;
        }
    }
    frame.native().window = nullptr;
    frame.native().drawn->clear();
    frame.native().announced.clear();
    if (frame.native().main) {
        PostQuitMessage(0);
    }
}

// The window moved to a screen of another density, or the desktop's scale changed: it takes the
// rectangle the system suggests, and everything is laid out and given its font anew at the new scale.
void take_dpi(WEL_FRAME_WINDOW& frame, UINT dpi, const RECT& suggested) {
    WEL_FRAME_WINDOW::NATIVE& native = frame.native();
    native.use_dpi(dpi);
    SetWindowPos(native.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (WEL_CONTROL* control : native.controls) {
        if (control->native().window != nullptr) {
            control->native().fit(native);
        }
    }
    RedrawWindow(native.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Said without the heap, which may be what ran out.
void unhandled(UINT message, const char* why) noexcept {
    char what[48];
    std::snprintf(what, sizeof what, "message %u not handled", message);
    wel_report::failure(what, why);
}

LRESULT CALLBACK frame_procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l_param);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    WEL_FRAME_WINDOW* frame = owner(window);
    if (frame == nullptr || frame->native().muted > 0) {
        return DefWindowProcW(window, message, w_param, l_param);
    }
    // No failure in the program's reactions may unwind through the system's code.
    try {
        switch (message) {
        case WM_COMMAND:
            route_command(*frame, w_param, l_param);
            return 0;
        case WM_PAINT:
            paint(*frame, window);
            return 0;
        // Focus moves to a control only by a click on it, and comes back to it with the window.
        case WM_ACTIVATE:
            if (LOWORD(w_param) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                frame->native().last_focus = focus != nullptr && IsChild(window, focus) ? focus : nullptr;
            }
            break;
        case WM_SETFOCUS: {
            const HWND focus = frame->native().last_focus;
            if (focus != nullptr && IsWindow(focus) && IsChild(window, focus)) {
                SetFocus(focus);
            }
            return 0;
        }
        case WM_GETOBJECT:
            if (static_cast<LONG>(l_param) == OBJID_CLIENT) {
                if (const LRESULT answer = WEL_ACCESSIBLE::answer(frame->native(), w_param); answer != 0) {
                    return answer;
                }
            }
            break;
        case WM_DPICHANGED:
            take_dpi(*frame, HIWORD(w_param), *reinterpret_cast<const RECT*>(l_param));
            return 0;
        case WM_DESTROY:
            forget_windows(*frame);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
        }
    } catch (const std::exception& failure) {
        unhandled(message, failure.what());
        return 0;
    } catch (...) {
        unhandled(message, "an unknown failure");
        return 0;
    }
    return DefWindowProcW(window, message, w_param, l_param);
}

void register_class() {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), class_name, &existing)) {
        return;
    }
    WNDCLASSEXW frame_class{};
    frame_class.cbSize = sizeof frame_class;
    frame_class.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    frame_class.lpfnWndProc = frame_procedure;
    frame_class.hInstance = GetModuleHandleW(nullptr);
    // The program's own icon, its icon resource 1, in the sizes the system shows; a program without one
    // gets the system's.
    const auto icon = [](int width_metric, int height_metric) {
        return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(width_metric), GetSystemMetrics(height_metric),
                                             LR_DEFAULTCOLOR | LR_SHARED));
    };
    frame_class.hIcon = icon(SM_CXICON, SM_CYICON);
    frame_class.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
    if (frame_class.hIcon == nullptr) {
        frame_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    }
    frame_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frame_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    frame_class.lpszClassName = class_name;
    RegisterClassExW(&frame_class);
}

void set_outer_size(const WEL_FRAME_WINDOW::NATIVE& native, int width, int height) {
    SetWindowPos(native.window, nullptr, 0, 0, native.scaled(width), native.scaled(height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame's window and, in the order they were made, its controls' windows.
void create_windows(WEL_FRAME_WINDOW& frame) {
    register_class();
    WEL_FRAME_WINDOW::NATIVE& native = frame.native();
    native.window = CreateWindowExW(0, class_name, wel_win32::wide(native.title).c_str(), WS_OVERLAPPEDWINDOW,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                    nullptr, GetModuleHandleW(nullptr), &frame);
    if (native.window == nullptr) {
        return;
    }
    // The density of the screen the system put the window on.
    native.use_dpi(GetDpiForWindow(native.window));
    if (frame.width() > 0 && frame.height() > 0) {
        set_outer_size(native, frame.width(), frame.height());
    }
    for (WEL_CONTROL* control : native.controls) {
        control->native().create(native);
    }
}

} // namespace

// The system's window is made by show(), once the object is whole: made here, it would send its first
// messages to a window object whose subclass and members do not exist yet.
WEL_FRAME_WINDOW::WEL_FRAME_WINDOW(std::string_view title) : native_(std::make_unique<NATIVE>()) {
    native_->title = std::string(title);
}

WEL_FRAME_WINDOW::~WEL_FRAME_WINDOW() {
    // A control that outlives its frame keeps what it held, never destroys the window the system destroys
    // now with the frame's, and never reaches back to this object.
    for (WEL_CONTROL* control : native_->controls) {
        control->native().orphaned = true;
        if (control->native().window != nullptr) {
            control->native().keep();
            control->native().window = nullptr;
        }
    }
    if (native_->window == nullptr) {
        return;
    }
    // Nothing the window's end causes may reach this object, which is no longer whole.
    SetWindowLongPtrW(native_->window, GWLP_USERDATA, 0);
    DestroyWindow(native_->window);
    native_->window = nullptr;
    native_->drawn->clear();
}

void WEL_FRAME_WINDOW::resize(int width, int height) {
    width_ = width;
    height_ = height;
    if (native_->window != nullptr) {
        set_outer_size(*native_, width, height);
    }
}

void WEL_FRAME_WINDOW::show() {
    if (native_->window == nullptr) {
        create_windows(*this);
        if (native_->window == nullptr) {
            return;
        }
    }
    // A class background that is no brush is a system colour's index plus one.
    SetClassLongPtrW(native_->window, GCLP_HBRBACKGROUND, LONG_PTR(class_background().index()) + 1);
    ShowWindow(native_->window, SW_SHOW);
    UpdateWindow(native_->window);
}

void WEL_FRAME_WINDOW::destroy() {
    if (native_->window != nullptr) {
        DestroyWindow(native_->window);
    }
}

void WEL_FRAME_WINDOW::invalidate() {
    if (native_->window != nullptr) {
        RedrawWindow(native_->window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

bool WEL_FRAME_WINDOW::shown() const {
    return native_->window != nullptr && IsWindowVisible(native_->window);
}

std::string WEL_FRAME_WINDOW::title() const {
    return native_->title;
}

std::uintptr_t WEL_FRAME_WINDOW::item() const {
    return shown() ? reinterpret_cast<std::uintptr_t>(native_->window) : 0;
}

int WEL_FRAME_WINDOW::client_width() const {
    RECT client{};
    if (native_->window != nullptr) {
        GetClientRect(native_->window, &client);
    }
    return wel_scaling::logical(int(client.right), native_->factor());
}

int WEL_FRAME_WINDOW::client_height() const {
    RECT client{};
    if (native_->window != nullptr) {
        GetClientRect(native_->window, &client);
    }
    return wel_scaling::logical(int(client.bottom), native_->factor());
}
