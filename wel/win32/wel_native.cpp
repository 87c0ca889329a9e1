/*
 * Keeps the Win32 state behind controls and frames: converted texts, child windows, the font and
 * the record of drawn texts. A frame's density decides both its scale and its font, and create()
 * and fit() place controls by these, so use_dpi() comes first. Drawing updates the shared list
 * through text_drawn() and area_drawn(), and announce() reports it when it differs from the last
 * report.
 */
#include "wel/win32/wel_native.h"

#include "wel/common/wel_scaling.h"

#include <algorithm>

namespace wel_win32 {

std::wstring wide(std::string_view text) {
    // The conversion call treats a length of 0 as an error, so empty text never gets there.
    if (text.empty()) {
        return {};
    }
    // The first call only measures, the second fills. With an explicit length no terminator is
    // counted: "a€" is 4 bytes and gives 2 units.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), length);
    return out;
}

std::string utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

std::wstring as_window_text(std::string_view text) {
    // Without a NUL, find() gives npos and substr() takes the whole text.
    return wide(text.substr(0, text.find('\0')));
}

std::wstring window_text(HWND window) {
    // The extra place is for the terminator GetWindowTextW writes; its result leaves that out, so
    // resize() trims to the real text.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

} // namespace wel_win32

WEL_CONTROL::NATIVE::NATIVE(const wchar_t* class_name_, DWORD style_, DWORD ex_style_, int x, int y,
                            int width, int height, int id_)
    : class_name(class_name_), style(style_), ex_style(ex_style_),
      id(id_), place{x, y, x + width, y + height} {}

// The window is gone by now: WEL_CONTROL destroys it first, with its frame deaf to what that causes.
WEL_CONTROL::NATIVE::~NATIVE() = default;

void WEL_CONTROL::NATIVE::create(const WEL_FRAME_WINDOW::NATIVE& frame) {
    window = CreateWindowExW(
        ex_style, class_name, wel_win32::as_window_text(text).c_str(), style, frame.scaled(int(place.left)),
        frame.scaled(int(place.top)), frame.scaled(int(place.right - place.left)),
        frame.scaled(int(place.bottom - place.top)), frame.window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // Contents are restored only once the font and size are set. On failure the window stays null
    // and the control goes on answering from what it keeps.
    if (window != nullptr) {
        fit(frame);
        restore();
    }
}

void WEL_CONTROL::NATIVE::fit(const WEL_FRAME_WINDOW::NATIVE& frame) {
    // Each edge on its own, by the one rounding rule, so that every figure is the scaled logical one.
    const int x = frame.scaled(int(place.left));
    const int y = frame.scaled(int(place.top));
    const int width = frame.scaled(int(place.right - place.left));
    const int height = frame.scaled(int(place.bottom - place.top));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(frame.font), TRUE);
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // Asked only after the font is set, since the height a control settles on may depend on it.
    const int fitted = fitted_height(height);
    if (fitted != height) {
        SetWindowPos(window, nullptr, 0, 0, width, fitted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void WEL_CONTROL::NATIVE::command(WEL_CONTROL&, unsigned) {}

// Until a window exists, the system's density stands in, so that factor() and the font are usable
// from the start.
WEL_FRAME_WINDOW::NATIVE::NATIVE() {
    use_dpi(GetDpiForSystem());
}

WEL_FRAME_WINDOW::NATIVE::~NATIVE() {
    DeleteObject(font);
}

void WEL_FRAME_WINDOW::NATIVE::use_dpi(UINT new_dpi) {
    // A density of 0 would make factor() 0; an unchanged one needs no new font.
    if (new_dpi == 0 || (new_dpi == dpi && font != nullptr)) {
        return;
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    HFONT made = nullptr;
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, new_dpi)) {
        made = CreateFontIndirectW(&metrics.lfMessageFont);
    }
    // If a font already exists, it stays together with its dpi, so scale and font still belong
    // together.
    if (made == nullptr) {
        // A font without a desktop setting to follow, rather than none.
        if (font == nullptr) {
            font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            dpi = new_dpi;
        }
        return;
    }
    // The controls are given the new font before the old one goes.
    if (font != nullptr) {
        for (WEL_CONTROL* control : controls) {
            if (control->native().window != nullptr) {
                // FALSE asks for no repaint here; take_dpi() fits the controls and redraws
                // everything afterwards.
                SendMessageW(control->native().window, WM_SETFONT, reinterpret_cast<WPARAM>(made), FALSE);
            }
        }
        DeleteObject(font);
    }
    font = made;
    dpi = new_dpi;
}

int WEL_FRAME_WINDOW::NATIVE::scaled(int logical) const {
    return wel_scaling::scaled(logical, factor());
}

void WEL_FRAME_WINDOW::NATIVE::text_drawn(const RECT& place, std::wstring text) {
    // Clears texts starting in this place first, so that drawing a text again replaces it rather
    // than listing it twice.
    area_drawn(place);
    // Kept in reading order: top to bottom, then left to right.
    const auto at = std::find_if(drawn->begin(), drawn->end(), [&place](const wel_win32::DRAWN_TEXT& other) {
        // Finds the first text that reads later: one at top 10, left 50 goes after top 10, left 10
        // and before top 30, left 0.
        return other.place.top > place.top || (other.place.top == place.top && other.place.left > place.left);
    });
    drawn->insert(at, wel_win32::DRAWN_TEXT{place, std::move(text)});
}

void WEL_FRAME_WINDOW::NATIVE::area_drawn(const RECT& place) {
    // A text is gone once its first character is drawn over.
    std::erase_if(*drawn, [&place](const wel_win32::DRAWN_TEXT& text) {
        // Left and top count as inside, right and bottom do not: a text at left 10 goes with an
        // area from 10 to 60, but stays with one from 11 or one ending at 10.
        return text.place.left >= place.left && text.place.left < place.right &&
               text.place.top >= place.top && text.place.top < place.bottom;
    });
}

void WEL_FRAME_WINDOW::NATIVE::announce() {
    const auto same = [](const wel_win32::DRAWN_TEXT& a, const wel_win32::DRAWN_TEXT& b) {
        return a.text == b.text && EqualRect(&a.place, &b.place);
    };
    // Given both ends, equal() also compares lengths, so a text that merely vanished counts as a
    // change.
    if (window == nullptr ||
        std::equal(drawn->begin(), drawn->end(), announced.begin(), announced.end(), same)) {
        return;
    }
    // A copy, because the shared list goes on changing in place.
    announced = *drawn;
    NotifyWinEvent(EVENT_OBJECT_REORDER, window, OBJID_CLIENT, CHILDID_SELF);
}
