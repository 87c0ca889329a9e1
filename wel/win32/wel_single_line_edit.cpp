#include "wel/wel_single_line_edit.h"

#include "wel/common/wel_text.h"
#include "wel/win32/wel_native.h"

namespace {

std::string single_line(std::string_view text) {
    return std::string(wel_text::in_field(text));
}

// The edit window holds UTF-16 and no NUL. The text the program gave it is kept as given, bytes the system
// cannot hold included, for as long as the window shows it unchanged.
struct EDIT_NATIVE : WEL_CONTROL::NATIVE {
    EDIT_NATIVE(int x, int y, int width, int height, int identifier)
        : NATIVE(L"EDIT", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL,
                 WS_EX_CLIENTEDGE, x, y, width, height, identifier) {}

    std::string current() const {
        if (window == nullptr) {
            return text;
        }
        const std::wstring shown = wel_win32::window_text(window);
        return shown == wel_win32::as_window_text(text) ? text : wel_win32::utf8(shown);
    }

    void replace(std::string_view new_text) {
        text = std::string(new_text);
        if (window != nullptr) {
            quiet = true;
            SetWindowTextW(window, wel_win32::as_window_text(text).c_str());
            quiet = false;
        }
    }

    void keep() override {
        text = current();
        NATIVE::keep();
    }

    void command(WEL_CONTROL& control, unsigned code) override {
        if (quiet || (code != EN_CHANGE && code != EN_SETFOCUS && code != EN_KILLFOCUS)) {
            return;
        }
        // The system counts the limit in UTF-16 units, so typed characters of several bytes could pass it;
        // and a text sent with WM_SETTEXT keeps its line breaks, where a paste keeps the first line only.
        if (code == EN_CHANGE) {
            const std::string typed = current();
            if (wel_text::in_field(typed).size() != typed.size()) {
                replace(single_line(typed));
                const auto end = static_cast<WPARAM>(GetWindowTextLengthW(window));
                SendMessageW(window, EM_SETSEL, end, static_cast<LPARAM>(end));
            }
        }
        control.notify();
    }

    // Changes the program makes itself are reported once, by the layer.
    bool quiet = false;

protected:
    // The system's limit counts UTF-16 units, each at least one byte: it never cuts what the layer keeps.
    void restore() override { SendMessageW(window, EM_SETLIMITTEXT, WEL_SINGLE_LINE_EDIT::limit_in_bytes, 0); }
};

EDIT_NATIVE& edit(WEL_CONTROL& control) {
    return static_cast<EDIT_NATIVE&>(control.native());
}

const EDIT_NATIVE& edit(const WEL_CONTROL& control) {
    return static_cast<const EDIT_NATIVE&>(control.native());
}

} // namespace

WEL_SINGLE_LINE_EDIT::WEL_SINGLE_LINE_EDIT(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y,
                                           int width, int height, int id)
    : WEL_CONTROL(parent, std::make_unique<EDIT_NATIVE>(x, y, width, height, id), single_line(text)) {}

std::string WEL_SINGLE_LINE_EDIT::text() const {
    return edit(*this).current();
}

void WEL_SINGLE_LINE_EDIT::set_text(std::string_view text) {
    edit(*this).replace(single_line(text));
    notify();
}
