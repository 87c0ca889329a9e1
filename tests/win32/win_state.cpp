// Reads a window's state from outside, as another program on the same desktop would: its class, styles,
// place and text, those of each of its child controls in the order they were made, the lines of every
// list box and the colours of single pixels. Prints UTF-8 lines for a script to read.
//
//   win_state dump TITLE             the window and its controls
//   win_state pixels TITLE X,Y ...   "X,Y R G B" per point of the client area
//   win_state close TITLE            asks the window to close, as its close box does
//   win_state syscolor INDEX         "R G B" of a system colour
//   win_state version FILE           "NAME=VALUE" per string of the file's version information
//   win_state accessible TITLE       the window's client area as a screen reader reads it (oleacc): per
//                                    child "object ROLE NAME" or, for an element of the area itself,
//                                    "element ROLE NAME"
//
// TITLE is waited for up to five seconds; the exit code is 2 if no such window appears.

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring wide(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), size);
    out.resize(std::size_t(size > 0 ? size - 1 : 0));
    return out;
}

// Control characters would break the one-line output; they are shown as \xNN.
std::string printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

std::string window_text(HWND window) {
    // WM_GETTEXT rather than GetWindowText, which does not read other processes' controls.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(std::size_t(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, WPARAM(length + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(copied));
    return utf8(text);
}

std::string class_name(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return utf8(name);
}

HWND find(const char* title) {
    const std::wstring wanted = wide(title);
    for (int i = 0; i < 500; ++i) {
        HWND window = FindWindowW(nullptr, wanted.c_str());
        if (window != nullptr && IsWindowVisible(window)) {
            return window;
        }
        Sleep(10);
    }
    std::fprintf(stderr, "win_state: no window \"%s\"\n", title);
    std::exit(2);
}

unsigned long style(HWND window, int which) {
    return static_cast<unsigned long>(GetWindowLongW(window, which));
}

void dump(HWND frame) {
    RECT outer{};
    GetWindowRect(frame, &outer);
    RECT client{};
    GetClientRect(frame, &client);
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    wchar_t frame_class[256] = {};
    GetClassNameW(frame, frame_class, 256);
    std::printf("frame class=%s classstyle=0x%lX style=0x%08lX exstyle=0x%lX outer=%ld,%ld,%ld,%ld "
                "client=%ld,%ld origin=%ld,%ld title=%s\n",
                utf8(frame_class).c_str(), static_cast<unsigned long>(GetClassLongPtrW(frame, GCL_STYLE)),
                style(frame, GWL_STYLE), style(frame, GWL_EXSTYLE), outer.left, outer.top,
                outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom, origin.x,
                origin.y, printable(window_text(frame)).c_str());
    for (HWND child = GetWindow(frame, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&place), 2);
        const std::string kind = class_name(child);
        std::printf("control class=%s style=0x%08lX exstyle=0x%lX id=%d rect=%ld,%ld,%ld,%ld text=%s\n",
                    kind.c_str(), style(child, GWL_STYLE), style(child, GWL_EXSTYLE),
                    int(GetWindowLongPtrW(child, GWLP_ID)), place.left, place.top, place.right - place.left,
                    place.bottom - place.top, printable(window_text(child)).c_str());
        if (CompareStringOrdinal(wide(kind.c_str()).c_str(), -1, L"LISTBOX", -1, TRUE) == CSTR_EQUAL) {
            const auto count = SendMessageW(child, LB_GETCOUNT, 0, 0);
            std::printf("list count=%lld top=%lld\n", static_cast<long long>(count),
                        static_cast<long long>(SendMessageW(child, LB_GETTOPINDEX, 0, 0)));
            for (LRESULT i = 0; i < count; ++i) {
                const auto length = SendMessageW(child, LB_GETTEXTLEN, WPARAM(i), 0);
                std::wstring line(std::size_t(length) + 1, L'\0');
                SendMessageW(child, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(line.data()));
                line.resize(std::size_t(length));
                std::printf("line %s\n", printable(utf8(line)).c_str());
            }
        }
    }
}

// Read from the screen, as it shows, rather than from the program's own drawing.
void pixels(HWND frame, int count, char** points) {
    HDC screen = GetDC(nullptr);
    for (int i = 0; i < count; ++i) {
        POINT point{};
        if (std::sscanf(points[i], "%ld,%ld", &point.x, &point.y) != 2) {
            continue;
        }
        POINT on_screen = point;
        ClientToScreen(frame, &on_screen);
        const COLORREF colour = GetPixel(screen, on_screen.x, on_screen.y);
        std::printf("%ld,%ld %d %d %d\n", point.x, point.y, GetRValue(colour), GetGValue(colour),
                    GetBValue(colour));
    }
    ReleaseDC(nullptr, screen);
}

// What Explorer shows under Properties, Details: the strings of the file's first translation.
int version(const char* path) {
    const std::wstring file = wide(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<unsigned char> info(size);
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, info.data())) {
        std::fprintf(stderr, "win_state: %s has no version information\n", path);
        return 2;
    }
    const WORD* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(const_cast<WORD**>(&translation)), &length) ||
        length < 4) {
        return 2;
    }
    for (const wchar_t* name : {L"ProductName", L"FileDescription", L"CompanyName", L"FileVersion",
                                L"ProductVersion", L"OriginalFilename"}) {
        wchar_t key[128];
        std::swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1], name);
        wchar_t* value = nullptr;
        if (VerQueryValueW(info.data(), key, reinterpret_cast<void**>(&value), &length) && length > 0) {
            std::printf("%s=%s\n", utf8(name).c_str(), utf8(value).c_str());
        }
    }
    return 0;
}

int accessible(HWND frame) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(frame, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&client)))) {
        std::fprintf(stderr, "win_state: no accessible object\n");
        return 2;
    }
    long count = 0;
    client->get_accChildCount(&count);
    for (long id = 1; id <= count; ++id) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = id;
        IDispatch* object = nullptr;
        const bool element = client->get_accChild(child, &object) != S_OK || object == nullptr;
        if (object != nullptr) {
            object->Release();
        }
        VARIANT role{};
        client->get_accRole(child, &role);
        BSTR name = nullptr;
        client->get_accName(child, &name);
        std::printf("%s %ld %s\n", element ? "element" : "object", role.vt == VT_I4 ? role.lVal : -1L,
                    printable(utf8(name != nullptr ? std::wstring(name, SysStringLen(name)) : std::wstring()))
                        .c_str());
        SysFreeString(name);
    }
    client->Release();
    CoUninitialize();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Places and pixels as they are on screen, at any DPI, not as the system would scale them for a
    // program that knows of none.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "syscolor" && argc == 3) {
        const COLORREF colour = GetSysColor(std::atoi(argv[2]));
        std::printf("%d %d %d\n", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    } else if (command == "dump" && argc == 3) {
        dump(find(argv[2]));
    } else if (command == "pixels" && argc >= 3) {
        pixels(find(argv[2]), argc - 3, argv + 3);
    } else if (command == "accessible" && argc == 3) {
        if (const int status = accessible(find(argv[2])); status != 0) {
            return status;
        }
    } else if (command == "version" && argc == 3) {
        if (const int status = version(argv[2]); status != 0) {
            return status;
        }
    } else if (command == "close" && argc == 3) {
        PostMessageW(find(argv[2]), WM_CLOSE, 0, 0);
    } else {
        std::fprintf(stderr,
                     "usage: win_state dump|pixels|close TITLE ... | syscolor INDEX | version FILE\n");
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
