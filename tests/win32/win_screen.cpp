// The test's reader of window pixels on Windows: what the window system holds of a window's client area,
// read through GDI, in the same picture the X11 reader gives, so that a test reads pixels alike on both.

#include "tests/support/x_screen.h"

#include <windows.h>

X_SCREEN::X_SCREEN() = default;

X_SCREEN::~X_SCREEN() = default;

X_IMAGE X_SCREEN::grab(unsigned long window) {
    const HWND handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
    RECT client{};
    if (handle == nullptr || !GetClientRect(handle, &client) || client.right <= 0 || client.bottom <= 0) {
        return {0, 0, {}};
    }
    const int width = int(client.right);
    const int height = int(client.bottom);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC window_dc = GetDC(handle);
    HDC memory_dc = CreateCompatibleDC(window_dc);
    HBITMAP bitmap = CreateDIBSection(window_dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap != nullptr) {
        const HGDIOBJ previous = SelectObject(memory_dc, bitmap);
        BitBlt(memory_dc, 0, 0, width, height, window_dc, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        pixels.assign(first, first + std::size_t(width) * std::size_t(height));
        for (std::uint32_t& pixel : pixels) {
            pixel &= 0xFFFFFF;
        }
        SelectObject(memory_dc, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory_dc);
    ReleaseDC(handle, window_dc);
    return pixels.empty() ? X_IMAGE(0, 0, {}) : X_IMAGE(width, height, std::move(pixels));
}
