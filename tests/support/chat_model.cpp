#include "tests/support/chat_model.h"

#include "tests/support/panel_pixels.h"

#include <algorithm>
#include <stdexcept>

CHAT_MODEL::CHAT_MODEL() {
    colleagues_[0].field = "hier schreiben";
    colleagues_[1].field = "...";
    colleagues_[2].field = "...";
}

CHAT_MODEL::COLLEAGUE& CHAT_MODEL::slot(int n) {
    if (n < 1 || n > colleagues) {
        throw std::out_of_range("no colleague " + std::to_string(n));
    }
    return colleagues_[std::size_t(n - 1)];
}

const CHAT_MODEL::COLLEAGUE& CHAT_MODEL::slot(int n) const {
    return const_cast<CHAT_MODEL*>(this)->slot(n);
}

// Every colleague registered at this moment gets the line, in the order they registered.
void CHAT_MODEL::deliver(const std::string& text) {
    for (const int n : registry_) {
        slot(n).lines.push_back(text);
    }
}

void CHAT_MODEL::unregister(int n) {
    std::erase(registry_, n);
}

// Not guarded: logging in again re-registers the colleague at the end and announces it a second time.
void CHAT_MODEL::log_in(int n) {
    slot(n).logged_in = true;
    unregister(n);
    registry_.push_back(n);
    deliver(std::to_string(n) + " neu im chat");
}

// The farewell goes out before the colleague leaves, so it reaches the leaver as well.
void CHAT_MODEL::log_out(int n) {
    if (!slot(n).logged_in) {
        return;
    }
    deliver(std::to_string(n) + " verlässt chat");
    slot(n).logged_in = false;
    unregister(n);
}

void CHAT_MODEL::send(int n) {
    COLLEAGUE& colleague = slot(n);
    if (!colleague.logged_in) {
        return;
    }
    deliver(std::to_string(n) + ": " + colleague.field);
    colleague.field.clear();
}

void CHAT_MODEL::replace_field(int n, std::string_view text) {
    slot(n).field = single_line(text);
}

std::string CHAT_MODEL::single_line(std::string_view text) {
    std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    if (line.size() > field_limit) {
        std::size_t length = field_limit;
        // A byte 10xxxxxx continues a character; cutting before it would split that character.
        while (length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80) {
            --length;
        }
        line = line.substr(0, length);
    }
    return std::string(line);
}

std::vector<CHAT_MODEL::PANEL_LINE> CHAT_MODEL::panel_lines() const {
    std::vector<PANEL_LINE> shown;
    for (int n = 1; n <= colleagues; ++n) {
        if (logged_in(n)) {
            const RGB colour = PANEL_PIXELS::line_colour(n);
            shown.push_back({PANEL_PIXELS::text_x, PANEL_PIXELS::line_y(n), std::to_string(n) + " angemeldet",
                             colour.r, colour.g, colour.b});
        }
    }
    return shown;
}
