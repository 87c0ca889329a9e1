// What the Win32 backend of the layer must do beyond what the shared tests see: commands reach the window
// only from its own controls, failures stop short of the system's code, a destroyed window comes back
// with everything its controls held, texts keep every byte the program gave, a field's limit counts
// bytes, and every control shows the desktop's message font.

#include "tests/support/x_screen.h"
#include "wel/wel_application.h"
#include "wel/wel_frame_window.h"
#include "wel/wel_push_button.h"
#include "wel/wel_single_line_edit.h"
#include "wel/wel_single_selection_list_box.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

HWND handle(std::uintptr_t item) {
    return reinterpret_cast<HWND>(item);
}

// The window handle of a control, found by its place in the frame's children.
HWND child(const WEL_FRAME_WINDOW& frame, int index) {
    HWND window = GetWindow(handle(frame.item()), GW_CHILD);
    for (int i = 0; i < index && window != nullptr; ++i) {
        window = GetWindow(window, GW_HWNDNEXT);
    }
    return window;
}

class TEST_WINDOW : public WEL_FRAME_WINDOW {
public:
    TEST_WINDOW() : WEL_FRAME_WINDOW("win32 layer test") { resize(400, 300); }

    void on_control_command(WEL_CONTROL& control) override {
        commands.push_back(&control);
        if (fail_commands) {
            throw std::runtime_error("command failed");
        }
    }
    void on_paint(WEL_PAINT_DC&, const WEL_RECT& rect) override {
        ++paints;
        last_rect = rect;
        if (fail_paints) {
            throw std::runtime_error("paint failed");
        }
    }
    WEL_BRUSH class_background() const override {
        return WEL_BRUSH::system_color(WEL_BRUSH::color_scrollbar);
    }

    std::vector<WEL_CONTROL*> commands;
    int paints = 0;
    WEL_RECT last_rect;
    bool fail_commands = false;
    bool fail_paints = false;
};

class Win32LayerTest : public ::testing::Test {
protected:
    Win32LayerTest() {
        fenster.show();
        WEL_APPLICATION::process_pending_messages();
    }

    TEST_WINDOW fenster;
    WEL_PUSH_BUTTON knopf{fenster, "Knopf", 10, 10, 80, 20, -1};
    WEL_SINGLE_LINE_EDIT feld{fenster, "Feld", 10, 40, 180, 25, -1};
    WEL_SINGLE_SELECTION_LIST_BOX liste{fenster, 10, 80, 180, 100, -1};
};

TEST_F(Win32LayerTest, OnlyTheFramesOwnLiveControlsReachTheHook) {
    const HWND frame = handle(fenster.item());
    HWND stranger =
        CreateWindowExW(0, L"BUTTON", L"fremd", WS_CHILD, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
    const struct {
        const char* name;
        HWND source;
        bool destroy_first;
        std::size_t commands;
    } faelle[] = {
        {"a click on the button", child(fenster, 0), false, 1},
        {"a menu or accelerator command, which names no window", nullptr, false, 0},
        {"a window that is no control of the layer", stranger, false, 0},
        {"a window that no longer exists", stranger, true, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.destroy_first) {
            DestroyWindow(fall.source);
        }
        fenster.commands.clear();
        SendMessageW(frame, WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED),
                     reinterpret_cast<LPARAM>(fall.source));
        EXPECT_EQ(fenster.commands.size(), fall.commands);
    }
    // Any other notification from the button's own window, as any process can send, is no click.
    for (const WORD code : {WORD(BN_PAINT), WORD(BN_HILITE), WORD(BN_UNHILITE), WORD(BN_DISABLE),
                            WORD(BN_DOUBLECLICKED), WORD(BN_SETFOCUS), WORD(BN_KILLFOCUS), WORD(0x1234)}) {
        SCOPED_TRACE(code);
        fenster.commands.clear();
        SendMessageW(frame, WM_COMMAND, MAKEWPARAM(0xFFFF, code),
                     reinterpret_cast<LPARAM>(child(fenster, 0)));
        EXPECT_TRUE(fenster.commands.empty());
    }
    knopf.click();
    EXPECT_EQ(fenster.commands, std::vector<WEL_CONTROL*>{&knopf}) << "click() goes the same way";
}

// Each failure is said in one line, after the process's name (no application names the program here): the
// program file's, without its folder and extension.
TEST_F(Win32LayerTest, FailuresInTheWindowsReactionsStopThere) {
    fenster.fail_commands = true;
    testing::internal::CaptureStderr();
    knopf.click();
    EXPECT_EQ(fenster.commands.size(), 1u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "win32_layer_test: command not carried out: command failed\n");

    fenster.fail_paints = true;
    const int before = fenster.paints;
    testing::internal::CaptureStderr();
    fenster.invalidate();
    WEL_APPLICATION::process_pending_messages();
    WEL_APPLICATION::process_pending_messages();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "win32_layer_test: window not painted: paint failed\n");
    EXPECT_EQ(fenster.paints, before + 1) << "the paint request is closed even though painting failed";
    EXPECT_TRUE(fenster.shown());
}

TEST_F(Win32LayerTest, InvalidateRepaintsTheWholeClientAreaOnTheClassBackground) {
    const int before = fenster.paints;
    fenster.invalidate();
    EXPECT_EQ(fenster.paints, before) << "the repaint waits for the next handling of messages";
    WEL_APPLICATION::process_pending_messages();
    EXPECT_EQ(fenster.paints, before + 1);
    EXPECT_EQ(fenster.last_rect.right, fenster.client_width());
    EXPECT_EQ(fenster.last_rect.bottom, fenster.client_height());
    const COLORREF grey = GetSysColor(COLOR_SCROLLBAR);
    X_SCREEN screen;
    EXPECT_EQ(screen.grab(fenster.item()).pixel(300, 250),
              (RGB{GetRValue(grey), GetGValue(grey), GetBValue(grey)}));
}

TEST_F(Win32LayerTest, ADestroyedWindowComesBackWithWhatItsControlsHeld) {
    const std::vector<std::string> zeilen = {"eins", std::string("vor\0nach", 8), "kaputt \xFF\xFE",
                                             "Grüße €"};
    for (int i = 0; i < 3; ++i) {
        for (const std::string& zeile : zeilen) {
            liste.add_string(zeile);
        }
    }
    liste.set_top_index(liste.count() - 1);
    const int top = liste.top_index();
    feld.set_text(std::string("halb\xC3", 5));

    SendMessageW(handle(fenster.item()), WM_CLOSE, 0, 0);
    EXPECT_FALSE(fenster.shown());
    EXPECT_EQ(liste.count(), 12) << "the lines are kept while there is no window";
    fenster.show();
    WEL_APPLICATION::process_pending_messages();

    ASSERT_TRUE(fenster.shown());
    EXPECT_EQ(liste.count(), 12);
    for (int i = 0; i < liste.count(); ++i) {
        EXPECT_EQ(liste.i_th_text(i), zeilen[std::size_t(i) % zeilen.size()]) << "line " << i;
    }
    EXPECT_EQ(liste.top_index(), top);
    EXPECT_EQ(feld.text(), std::string("halb\xC3", 5)) << "every byte given, also those no window can hold";
    EXPECT_EQ(knopf.text(), "Knopf");
    EXPECT_EQ(GetWindowLongW(child(fenster, 1), GWL_EXSTYLE), WS_EX_CLIENTEDGE);
}

TEST_F(Win32LayerTest, AFieldsLimitCountsBytesOfUtf8) {
    fenster.commands.clear();
    // As a paste would: 20,000 two-byte characters are 40,000 bytes, more than the field holds.
    const std::wstring paste(20000, L'\u00E4');
    SendMessageW(child(fenster, 1), EM_SETSEL, 0, -1);
    SendMessageW(child(fenster, 1), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(paste.c_str()));
    const std::string text = feld.text();
    EXPECT_LE(text.size(), std::size_t(feld.text_limit()));
    EXPECT_EQ(text.size(), std::size_t(feld.text_limit()) - 1)
        << "cut before the character that does not fit";
    EXPECT_EQ(text.substr(0, 4), "ää");
    EXPECT_FALSE(fenster.commands.empty()) << "the change is reported";
}

// A single-line field keeps the first line of a text sent to it from outside, as it does of a paste.
TEST_F(Win32LayerTest, AFieldGivenLineBreaksFromOutsideKeepsItsFirstLine) {
    const struct {
        const wchar_t* sent;
        const char* kept;
    } faelle[] = {
        {L"erste Zeile\r\nzweite Zeile", "erste Zeile"},
        {L"erste\nzweite", "erste"},
        {L"erste\rzweite", "erste"},
        {L"\r\nnur dahinter", ""},
        {L"Grüße € ohne Umbruch", "Grüße € ohne Umbruch"},
    };
    const HWND field = child(fenster, 1);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kept);
        fenster.commands.clear();
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fall.sent));
        EXPECT_EQ(feld.text(), fall.kept);
        wchar_t shown[64] = {};
        GetWindowTextW(field, shown, 64);
        EXPECT_EQ(std::wstring(shown).find_first_of(L"\r\n"), std::wstring::npos) << "the field shows it too";
        EXPECT_FALSE(fenster.commands.empty()) << "the change is reported";
    }
}

TEST_F(Win32LayerTest, EveryControlShowsTheDesktopsMessageFont) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(child(fenster, i), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr) << "not the System font";
        LOGFONTW shown{};
        GetObjectW(font, sizeof shown, &shown);
        EXPECT_EQ(std::wstring(shown.lfFaceName), std::wstring(metrics.lfMessageFont.lfFaceName));
        EXPECT_EQ(shown.lfHeight, metrics.lfMessageFont.lfHeight);
    }
}

// A control and its window may go in either order: a control that outlives its window keeps what it held
// and never reaches back to it. The window lists only the controls that still exist.
TEST(Win32FrameLifetimeTest, ControlsAndTheirWindowMayGoInEitherOrder) {
    auto fenster = std::make_unique<TEST_WINDOW>();
    auto knopf = std::make_unique<WEL_PUSH_BUTTON>(*fenster, "Knopf", 100, 100, 80, 20, -1);
    {
        WEL_PUSH_BUTTON kurz(*fenster, "kurz", 10, 10, 80, 20, -1);
        EXPECT_EQ(fenster->children().size(), 2u);
    }
    ASSERT_EQ(fenster->children().size(), 1u);
    EXPECT_EQ(fenster->children()[0], knopf.get());
    fenster->show();
    WEL_APPLICATION::process_pending_messages();
    fenster.reset();
    EXPECT_EQ(knopf->text(), "Knopf");
    knopf.reset();
}

// A window whose own members are destroyed before the layer's part of it: whatever reached its hooks once
// its destructor had begun would read members already gone.
struct LATE_CALLS {
    bool dying = false;
    int late = 0;
};

class DYING_WINDOW : public WEL_FRAME_WINDOW {
public:
    explicit DYING_WINDOW(LATE_CALLS& calls) : WEL_FRAME_WINDOW("dying window"), calls_(calls) {
        resize(300, 200);
    }
    ~DYING_WINDOW() override { calls_.dying = true; }

    void on_control_command(WEL_CONTROL&) override { calls_.late += calls_.dying ? 1 : 0; }
    void on_paint(WEL_PAINT_DC&, const WEL_RECT&) override { calls_.late += calls_.dying ? 1 : 0; }

    WEL_PUSH_BUTTON knopf{*this, "Knopf", 10, 10, 80, 20, -1};
    WEL_SINGLE_SELECTION_LIST_BOX liste{*this, 10, 40, 120, 60, -1};
    // Made last, so destroyed first, while the button is still there.
    WEL_SINGLE_LINE_EDIT feld{*this, "Feld", 10, 110, 120, 25, -1};

private:
    LATE_CALLS& calls_;
};

// A control that, as it goes, reports a click on the button beside it, as a control may send its window
// commands while it is being destroyed.
WNDPROC edit_procedure = nullptr;
HWND button_beside = nullptr;
LRESULT CALLBACK clicking_while_dying(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    if (message == WM_DESTROY) {
        SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button_beside));
    }
    return CallWindowProcW(edit_procedure, window, message, w_param, l_param);
}

TEST(Win32FrameLifetimeTest, NothingReachesAWindowBeingDestroyedWhileMessagesArePending) {
    LATE_CALLS calls;
    auto fenster = std::make_unique<DYING_WINDOW>(calls);
    EXPECT_EQ(FindWindowW(L"WELFrameWindowClass", L"dying window"), nullptr)
        << "the system's window is made only once the object is whole";
    fenster->show();
    WEL_APPLICATION::process_pending_messages();
    const HWND frame = handle(fenster->item());
    ASSERT_NE(frame, nullptr);

    const HWND button = child(*fenster, 0);
    const HWND list = child(*fenster, 1);
    const HWND field = child(*fenster, 2);
    button_beside = button;
    edit_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&clicking_while_dying)));
    SetFocus(field);
    // Waiting in the queue: a click, a selection, a repaint.
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(0xFFFF, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    InvalidateRect(frame, nullptr, TRUE);

    fenster.reset();
    WEL_APPLICATION::process_pending_messages();

    EXPECT_EQ(calls.late, 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(button));
}

} // namespace
