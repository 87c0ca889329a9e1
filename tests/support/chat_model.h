#pragma once

#include "wel/wel_single_line_edit.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What the demonstration must do, written down a second time from its state table and nothing else: it
// knows neither the mediator nor the window. A test drives the real window and this model with the same
// events and compares the two after each one.
class CHAT_MODEL {
public:
    // Colleagues are numbered 1, 2, 3.
    static constexpr int colleagues = 3;
    // The most bytes a one-line field holds: the layer's figure. What a field keeps of a longer text is
    // written down here once more (single_line).
    static constexpr std::size_t field_limit = WEL_SINGLE_LINE_EDIT::limit_in_bytes;

    struct PANEL_LINE {
        int x;
        int y;
        std::string text;
        int red, green, blue;
        bool operator==(const PANEL_LINE&) const = default;
    };

    CHAT_MODEL();

    // The nine buttons.
    void log_in(int n);
    void log_out(int n);
    void send(int n);
    // The person replaces the text of colleague n's field.
    void replace_field(int n, std::string_view text);

    bool logged_in(int n) const { return slot(n).logged_in; }
    const std::vector<std::string>& lines(int n) const { return slot(n).lines; }
    const std::string& field(int n) const { return slot(n).field; }
    // The colleagues that receive, in delivery order.
    const std::vector<int>& registry() const { return registry_; }
    // The coloured lines the status panel shows, top to bottom; a colleague not logged in has none.
    std::vector<PANEL_LINE> panel_lines() const;

    // What a one-line field keeps of a text: its first line, cut to the field's limit without splitting
    // a character.
    static std::string single_line(std::string_view text);

private:
    struct COLLEAGUE {
        bool logged_in = false;
        std::string field;
        std::vector<std::string> lines;
    };

    COLLEAGUE& slot(int n);
    const COLLEAGUE& slot(int n) const;
    void deliver(const std::string& text);
    void unregister(int n);

    std::array<COLLEAGUE, colleagues> colleagues_;
    std::vector<int> registry_;
};
