// The program's window as Windows sets it up, at the desktop's DPI (the test runs at 96 and at 144, as
// PLAUDERTOR_WINE_DPI tells): what the program's resources make of its process, every control at its
// layout place times the scale, rounded to the nearest pixel, in the desktop's message font at that DPI
// with nothing cut, list boxes trimmed to whole lines of that font, clicks landing where the buttons show,
// and the window laid out anew when its DPI changes.

#include "tests/support/settle_until.h"
#include "tests/support/x_screen.h"
#include "wel/common/wel_scaling.h"
#include "wel/wel_application.h"
#include "window/anwendungs_fenster.h"
#include "window/layout.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

HWND handle(std::uintptr_t item) {
    return reinterpret_cast<HWND>(item);
}

// The DPI the test's desktop was given.
UINT desktop_dpi() {
    const char* dpi = std::getenv("PLAUDERTOR_WINE_DPI");
    return dpi != nullptr ? UINT(std::atoi(dpi)) : 96;
}

std::vector<HWND> controls_of(HWND frame) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(frame, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    return controls;
}

RECT place_in(HWND frame, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool is_list(HWND control) {
    wchar_t name[32] = {};
    GetClassNameW(control, name, 32);
    return CompareStringOrdinal(name, -1, L"LISTBOX", -1, TRUE) == CSTR_EQUAL;
}

LOGFONTW message_font(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return metrics.lfMessageFont;
}

// The size a control's text takes in its own font, wrapped to `width` when it wraps.
SIZE text_size(HWND control, int width, bool wraps) {
    std::wstring text(std::size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(control, text.data(), int(text.size()))));
    HDC dc = GetDC(control);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// Everything that follows the DPI, checked against the layout at `dpi`.
void expect_laid_out_at(HWND frame, UINT dpi) {
    const double factor = dpi / 96.0;
    const auto s = [factor](int logical) { return wel_scaling::scaled(logical, factor); };
    RECT outer{};
    GetWindowRect(frame, &outer);
    EXPECT_EQ(outer.right - outer.left, s(FENSTER_BREITE)) << "outer width";
    EXPECT_EQ(outer.bottom - outer.top, s(FENSTER_HOEHE)) << "outer height";

    const std::vector<HWND> controls = controls_of(frame);
    ASSERT_EQ(controls.size(), 20u);
    const LOGFONTW expected_font = message_font(dpi);
    // The layout's rows without the mediator, which has no control, in the order the window makes them.
    std::size_t i = 0;
    for (const LAYOUT_ZEILE& zeile : LAYOUT) {
        const HWND control = controls[i++];
        SCOPED_TRACE(std::string(zeile.name));
        const RECT r = place_in(frame, control);
        EXPECT_EQ(r.left, s(zeile.x));
        EXPECT_EQ(r.top, s(zeile.y));
        EXPECT_EQ(r.right - r.left, s(zeile.breite));

        LOGFONTW shown{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof shown, &shown);
        EXPECT_EQ(shown.lfHeight, expected_font.lfHeight) << "the message font at this DPI";

        RECT client{};
        GetClientRect(control, &client);
        if (is_list(control)) {
            // Whole lines of its own font: the last one ends at the bottom edge, no strip below.
            const auto line = int(SendMessageW(control, LB_GETITEMHEIGHT, 0, 0));
            ASSERT_GT(line, 0);
            EXPECT_EQ(client.bottom % line, 0) << "line height " << line << ", inside " << client.bottom;
            EXPECT_LE(r.bottom - r.top, s(zeile.hoehe));
            EXPECT_GT(r.bottom - r.top, s(zeile.hoehe) - line);
            continue;
        }
        EXPECT_EQ(r.bottom - r.top, s(zeile.hoehe));
        // Nothing cut: a static text wraps inside its rectangle, a caption fits on its button or frame.
        wchar_t name[32] = {};
        GetClassNameW(control, name, 32);
        const bool is_static = CompareStringOrdinal(name, -1, L"STATIC", -1, TRUE) == CSTR_EQUAL;
        const SIZE text = text_size(control, int(client.right), is_static);
        EXPECT_LE(text.cx, client.right) << "text cut at the right";
        EXPECT_LE(text.cy, client.bottom) << "text cut at the bottom";
    }
}

class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() {
        fenster.show();
        WEL_APPLICATION::process_pending_messages();
        frame = handle(fenster.item());
    }

    ANWENDUNGS_FENSTER fenster;
    HWND frame = nullptr;
};

TEST_F(DesktopTest, TheResourcesTakeEffect) {
    EXPECT_EQ(GetACP(), UINT(CP_UTF8)) << "the manifest's code page";
    // Per monitor; wine 8 gives PerMonitorV2 the same context as the first per-monitor awareness, so
    // only Windows tells the two apart.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(frame)),
              DPI_AWARENESS_PER_MONITOR_AWARE)
        << "the manifest's DPI awareness";
    // The class icon, large and small, is the program's own, in the sizes the system shows.
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const struct {
        int index;
        int width;
        int height;
    } icons[] = {{GCLP_HICON, SM_CXICON, SM_CYICON}, {GCLP_HICONSM, SM_CXSMICON, SM_CYSMICON}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.index);
        const HANDLE own = LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(icon.width),
                                      GetSystemMetrics(icon.height), LR_DEFAULTCOLOR | LR_SHARED);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(reinterpret_cast<HANDLE>(GetClassLongPtrW(frame, icon.index)), own);
    }
    // One icon holds every size Windows shows; 0 stands for 256.
    const HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
    ASSERT_NE(group, nullptr);
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(program, group)));
    const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
    std::vector<int> sides;
    for (WORD i = 0; i < count; ++i) {
        sides.push_back(directory[6 + 14 * i] == 0 ? 256 : directory[6 + 14 * i]);
    }
    EXPECT_EQ(sides, (std::vector<int>{16, 32, 48, 256}));
}

TEST_F(DesktopTest, EverythingFollowsTheDesktopsDpi) {
    EXPECT_EQ(GetDpiForWindow(frame), desktop_dpi());
    expect_laid_out_at(frame, desktop_dpi());
}

TEST_F(DesktopTest, ClicksLandWhereTheButtonsShow) {
    // A real click, through the system's input queue, in the middle of where the button shows.
    const RECT r = place_in(frame, controls_of(frame)[8]);
    POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(frame, &middle);
    SetForegroundWindow(frame);
    SetCursorPos(middle.x, middle.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    const auto logged_in = [this] { return fenster.koll_1_angemeldet(); };
    EXPECT_TRUE(settle_until(WEL_APPLICATION::process_pending_messages, logged_in, 5000, 10))
        << "the first Anmelden button was clicked";
    EXPECT_EQ(fenster.kollege_1.liste_1().count(), 1);

    // The panel, drawn at the same scale: its box's outline, its inside, and colleague 1's line.
    const double factor = desktop_dpi() / 96.0;
    const auto s = [factor](int logical) { return wel_scaling::scaled(logical, factor); };
    X_SCREEN screen;
    const X_IMAGE picture = screen.grab(fenster.item());
    EXPECT_EQ(picture.pixel(s(290), s(15)), (RGB{0, 0, 0}));
    EXPECT_EQ(picture.pixel(s(409), s(109)), (RGB{0, 0, 0}));
    EXPECT_EQ(picture.pixel(s(400), s(100)), (RGB{255, 255, 255}));
    EXPECT_GT(picture.count(s(305), s(45), s(60), s(12), RGB{255, 100, 200}), 0);
}

// What a screen reader hears of the window: an event on the client area whenever the panel's texts
// change, and none when the window only draws them again.
std::vector<HWND> reorders;
void CALLBACK heard(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) {
        reorders.push_back(window);
    }
}

TEST_F(DesktopTest, ScreenReadersAreToldWhenThePanelChanges) {
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, nullptr, &heard,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const auto events_after = [this](const std::function<void()>& action) {
        reorders.clear();
        action();
        for (int i = 0; i < 10; ++i) {
            WEL_APPLICATION::process_pending_messages();
            Sleep(10);
        }
        return reorders;
    };
    EXPECT_EQ(events_after([this] { fenster.anmelden_2_button.click(); }), std::vector<HWND>{frame})
        << "a line came";
    EXPECT_EQ(events_after([this] { fenster.invalidate(); }), std::vector<HWND>{}) << "the same texts again";
    EXPECT_EQ(events_after([this] { fenster.abmelden_2_button.click(); }), std::vector<HWND>{frame})
        << "a line went";
    UnhookWinEvent(hook);
}

TEST_F(DesktopTest, AChangeOfDpiLaysTheWindowOutAnew) {
    const UINT first = desktop_dpi();
    for (const UINT dpi : {first == 96 ? 144u : 96u, first}) {
        SCOPED_TRACE(dpi);
        // As the system suggests when the window moves to a screen of that density.
        RECT outer{};
        GetWindowRect(frame, &outer);
        const double factor = dpi / 96.0;
        const RECT suggested{outer.left, outer.top, outer.left + wel_scaling::scaled(FENSTER_BREITE, factor),
                             outer.top + wel_scaling::scaled(FENSTER_HOEHE, factor)};
        SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        WEL_APPLICATION::process_pending_messages();
        // The system's own answer stays that of the screen the window is on: the window follows the
        // message.
        expect_laid_out_at(frame, dpi);
    }
}

} // namespace
