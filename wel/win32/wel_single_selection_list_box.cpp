#include "wel/wel_single_selection_list_box.h"

#include "wel/wel_frame_window.h"
#include "wel/win32/wel_native.h"

#include <algorithm>

namespace {

// The list window holds UTF-16 and shows each line up to a NUL; the lines are kept as given as well, so
// that every byte of them can be read back, and so that a list made anew is filled again.
struct LIST_NATIVE : WEL_CONTROL::NATIVE {
    LIST_NATIVE(int x, int y, int width, int height, int identifier)
        : NATIVE(L"LISTBOX",
                 WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, x, y,
                 width, height, identifier) {}

    LRESULT send(UINT message, WPARAM w_param = 0, LPARAM l_param = 0) const {
        return SendMessageW(window, message, w_param, l_param);
    }

    void add(const std::string& line) const {
        send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wel_win32::as_window_text(line).c_str()));
    }

    void command(WEL_CONTROL& control, unsigned code) override {
        if (code == LBN_SELCHANGE || code == LBN_SELCANCEL || code == LBN_DBLCLK || code == LBN_SETFOCUS ||
            code == LBN_KILLFOCUS) {
            control.notify();
        }
    }

    // Whole lines of its font, so that the last one ends at the bottom edge: the system trims the box
    // once, when it is made, to the lines of the font it has then, and not again when it gets its own.
    int fitted_height(int height) const override {
        RECT outer{};
        RECT client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        const int frame = int(outer.bottom - outer.top) - int(client.bottom);
        const int line = std::max(int(send(LB_GETITEMHEIGHT)), 1);
        return frame + std::max((height - frame) / line, 1) * line;
    }

    void keep() override {
        top = int(send(LB_GETTOPINDEX));
        selected = int(send(LB_GETCURSEL));
        NATIVE::keep();
    }

    std::vector<std::string> lines;
    int top = 0;
    int selected = LB_ERR;

protected:
    void restore() override {
        for (const std::string& line : lines) {
            add(line);
        }
        send(LB_SETTOPINDEX, WPARAM(top));
        send(LB_SETCURSEL, WPARAM(selected));
    }
};

LIST_NATIVE& list(WEL_CONTROL& control) {
    return static_cast<LIST_NATIVE&>(control.native());
}

const LIST_NATIVE& list(const WEL_CONTROL& control) {
    return static_cast<const LIST_NATIVE&>(control.native());
}

} // namespace

WEL_SINGLE_SELECTION_LIST_BOX::WEL_SINGLE_SELECTION_LIST_BOX(WEL_FRAME_WINDOW& parent, int x, int y,
                                                             int width, int height, int id)
    : WEL_CONTROL(parent, std::make_unique<LIST_NATIVE>(x, y, width, height, id)) {}

void WEL_SINGLE_SELECTION_LIST_BOX::add_string(std::string_view line) {
    LIST_NATIVE& l = list(*this);
    l.lines.emplace_back(line);
    if (l.window != nullptr) {
        l.add(l.lines.back());
    }
}

int WEL_SINGLE_SELECTION_LIST_BOX::count() const {
    const LIST_NATIVE& l = list(*this);
    return l.window != nullptr ? int(l.send(LB_GETCOUNT)) : int(l.lines.size());
}

std::string WEL_SINGLE_SELECTION_LIST_BOX::i_th_text(int index) const {
    const LIST_NATIVE& l = list(*this);
    return index >= 0 && std::size_t(index) < l.lines.size() ? l.lines[std::size_t(index)] : std::string();
}

void WEL_SINGLE_SELECTION_LIST_BOX::set_top_index(int index) {
    LIST_NATIVE& l = list(*this);
    if (l.window != nullptr) {
        l.send(LB_SETTOPINDEX, WPARAM(std::max(index, 0)));
    } else {
        // As the system's list box scrolls: no further than the last line at the bottom.
        l.top = std::clamp(index, 0, std::max(int(l.lines.size()) - visible_lines(), 0));
    }
}

int WEL_SINGLE_SELECTION_LIST_BOX::top_index() const {
    const LIST_NATIVE& l = list(*this);
    return l.window != nullptr ? int(l.send(LB_GETTOPINDEX)) : l.top;
}

int WEL_SINGLE_SELECTION_LIST_BOX::selected_item() const {
    const LIST_NATIVE& l = list(*this);
    return l.window != nullptr ? int(l.send(LB_GETCURSEL)) : l.selected;
}

void WEL_SINGLE_SELECTION_LIST_BOX::select_item(int index) {
    LIST_NATIVE& l = list(*this);
    const int selected = index >= 0 && index < count() ? index : LB_ERR;
    if (l.window != nullptr) {
        l.send(LB_SETCURSEL, WPARAM(selected));
    } else {
        l.selected = selected;
    }
}

int WEL_SINGLE_SELECTION_LIST_BOX::visible_lines() const {
    const LIST_NATIVE& l = list(*this);
    int inside = 0;
    if (l.window != nullptr) {
        RECT client{};
        GetClientRect(l.window, &client);
        inside = int(client.bottom);
    } else {
        // Before the window exists, what it will show: the place asked for, less its border.
        inside =
            parent().native().scaled(int(l.place.bottom - l.place.top)) - 2 * GetSystemMetrics(SM_CYBORDER);
    }
    return std::max(inside / std::max(line_height(), 1), 1);
}

int WEL_SINGLE_SELECTION_LIST_BOX::line_height() const {
    const LIST_NATIVE& l = list(*this);
    if (l.window != nullptr) {
        return int(l.send(LB_GETITEMHEIGHT));
    }
    // A list box's line is as high as its font.
    HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, parent().native().font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return int(metrics.tmHeight);
}

bool WEL_SINGLE_SELECTION_LIST_BOX::has_vertical_scroll_bar() const {
    const LIST_NATIVE& l = list(*this);
    return l.window != nullptr && (GetWindowLongW(l.window, GWL_STYLE) & WS_VSCROLL) != 0;
}
