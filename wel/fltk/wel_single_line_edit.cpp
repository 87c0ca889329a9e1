#include "wel/wel_single_line_edit.h"

#include "wel/fltk/wel_native.h"

#include "wel/fltk/wel_toolkit.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/fl_utf8.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Where a text must be cut so that it keeps its first line only and at most `limit` bytes, never in the
// middle of a character.
std::size_t single_line_length(std::string_view text, int limit) {
    std::size_t length = std::min(text.find_first_of("\r\n"), text.size());
    if (length > std::size_t(limit)) {
        length = std::size_t(limit);
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    return length;
}

// A selection in an encoding the window system's side could not turn into UTF-8 (text/plain or TEXT from an
// old program, or one too large to come in one piece) reaches the field as its owner's bytes. The toolkit
// shows every byte that is not part of a UTF-8 character as a character of its own; this is that text in
// UTF-8, so that the field holds, and sends, what it shows.
std::string as_shown(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    const char* const end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); p < end;) {
        int length = 0;
        char encoded[4];
        const unsigned character = fl_utf8decode(p, end, &length);
        text.append(encoded, std::size_t(fl_utf8encode(character, encoded)));
        p += std::max(length, 1);
    }
    return text;
}

class EDIT_WIDGET : public Fl_Input {
public:
    EDIT_WIDGET(int x, int y, int width, int height, const WEL_SCALE& scale) : Fl_Input(x, y, width, height) {
        textfont(wel_toolkit::default_font);
        textsize(scale(wel_toolkit::default_font_size));
        box(wel_toolkit::sunken_box(scale.pen()));
        when(FL_WHEN_CHANGED);
    }

    int handle(int event) override {
        // A pasted text keeps only its first line, as a one-line field must, and only what fits. The
        // toolkit's own cut would let a character of several bytes run past the limit.
        if (event == FL_PASTE || (event == FL_KEYBOARD && Fl::e_length > room())) {
            std::string_view text(Fl::e_text, std::size_t(Fl::e_length));
            std::string converted;
            if (event == FL_PASTE && fl_utf8test(text.data(), unsigned(text.size())) == 0) {
                converted = as_shown(text);
                text = converted;
            }
            char* const given = Fl::e_text;
            const int length = Fl::e_length;
            Fl::e_text = const_cast<char*>(text.data());
            Fl::e_length = int(single_line_length(text, room()));
            const int handled = Fl_Input::handle(event);
            Fl::e_text = given;
            Fl::e_length = length;
            return handled;
        }
        const int handled = Fl_Input::handle(event);
        if (event == FL_FOCUS || event == FL_UNFOCUS) {
            do_callback();
        }
        return handled;
    }

private:
    // Bytes the field can still take in place of its selection.
    int room() const { return std::max(maximum_size() - size() + std::abs(position() - mark()), 0); }
};

} // namespace

WEL_SINGLE_LINE_EDIT::WEL_SINGLE_LINE_EDIT(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y,
                                           int width, int height, int)
    : WEL_CONTROL(parent, native_control<EDIT_WIDGET>(parent, x, y, width, height, parent.native().scale)) {
    auto& input = static_cast<Fl_Input&>(*native().widget);
    const std::size_t length = single_line_length(text, input.maximum_size());
    input.value(text.data(), int(length));
}

std::string WEL_SINGLE_LINE_EDIT::text() const {
    const auto& input = static_cast<const Fl_Input&>(*native().widget);
    return {input.value(), std::size_t(input.size())};
}

void WEL_SINGLE_LINE_EDIT::set_text(std::string_view text) {
    auto& input = static_cast<Fl_Input&>(*native().widget);
    input.value(text.data(), int(single_line_length(text, input.maximum_size())));
    notify();
}

int WEL_SINGLE_LINE_EDIT::text_limit() const {
    return static_cast<const Fl_Input&>(*native().widget).maximum_size();
}
