#include "wel/wel_dc.h"

#include "wel/common/wel_scaling.h"
#include "wel/win32/wel_native.h"

WEL_DC::WEL_DC() : native_(std::make_unique<NATIVE>()) {}

WEL_DC::~WEL_DC() = default;

namespace {

// What a screen reader learns of the window follows what it shows.
void forget_texts_under(WEL_DC::NATIVE& native, int left, int top, int right, int bottom) {
    if (native.frame != nullptr) {
        native.frame->area_drawn(RECT{left, top, right, bottom});
    }
}

} // namespace

void WEL_DC::rectangle(int left, int top, int right, int bottom) {
    if (!exists_ || native_->dc == nullptr) {
        return;
    }
    const double factor = native_->factor;
    const auto s = [factor](int logical) { return wel_scaling::scaled(logical, factor); };
    if (factor == 1.0) {
        Rectangle(native_->dc, left, top, right, bottom);
        forget_texts_under(*native_, left, top, right, bottom);
        return;
    }
    // The context's own pen is one pixel wide; the outline grows with the scale, inside the rectangle so
    // that the box keeps its scaled size.
    LOGPEN current{};
    GetObjectW(GetCurrentObject(native_->dc, OBJ_PEN), sizeof current, &current);
    HPEN wider = CreatePen(PS_INSIDEFRAME, wel_scaling::pen(factor), current.lopnColor);
    const HGDIOBJ previous = SelectObject(native_->dc, wider);
    Rectangle(native_->dc, s(left), s(top), s(right), s(bottom));
    SelectObject(native_->dc, previous);
    DeleteObject(wider);
    forget_texts_under(*native_, s(left), s(top), s(right), s(bottom));
}

void WEL_DC::text_out(int x, int y, std::string_view text) {
    if (!exists_ || native_->dc == nullptr) {
        return;
    }
    const std::wstring shown = wel_win32::wide(text);
    // Behind the text, the colour the context keeps; the font changes only for this text.
    const HGDIOBJ previous = SelectObject(native_->dc, native_->font);
    SetBkColor(native_->dc, RGB(background_.red(), background_.green(), background_.blue()));
    const int left = wel_scaling::scaled(x, native_->factor);
    const int top = wel_scaling::scaled(y, native_->factor);
    TextOutW(native_->dc, left, top, shown.data(), int(shown.size()));
    SIZE extent{};
    GetTextExtentPoint32W(native_->dc, shown.data(), int(shown.size()), &extent);
    SelectObject(native_->dc, previous);
    if (native_->frame != nullptr) {
        native_->frame->text_drawn(RECT{left, top, left + extent.cx, top + extent.cy}, shown);
    }
}
