#include "wel/win32/wel_native.h"

namespace wel_win32 {

std::wstring wide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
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
    return wide(text.substr(0, text.find('\0')));
}

std::wstring window_text(HWND window) {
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

void WEL_CONTROL::NATIVE::create(HWND parent, HFONT font) {
    window = CreateWindowExW(ex_style, class_name, wel_win32::as_window_text(text).c_str(), style, place.left,
                             place.top, place.right - place.left, place.bottom - place.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                             nullptr);
    if (window != nullptr) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        restore();
    }
}

void WEL_CONTROL::NATIVE::keep() {
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
}

void WEL_CONTROL::NATIVE::command(WEL_CONTROL&, unsigned) {}

WEL_FRAME_WINDOW::NATIVE::NATIVE() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        font = CreateFontIndirectW(&metrics.lfMessageFont);
    }
    if (font == nullptr) {
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
}

WEL_FRAME_WINDOW::NATIVE::~NATIVE() {
    DeleteObject(font);
}
