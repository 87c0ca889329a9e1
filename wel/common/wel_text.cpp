/*
 * Cuts UTF-8 text to a byte limit without splitting a character, and to its first line for
 * one-line fields.
 */
#include "wel/common/wel_text.h"

#include "wel/wel_single_line_edit.h"

#include <algorithm>

namespace wel_text {

std::size_t whole_characters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t length = limit;
    // Bytes of the form 10xxxxxx continue a character: for "aé" (3 bytes) and limit 2, text[2] is
    // one, so the cut moves back to 1.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

std::size_t single_line_length(std::string_view text, int limit) {
    const std::string_view first_line = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
    return whole_characters(first_line, std::size_t(limit));
}

std::string_view in_field(std::string_view text) {
    return text.substr(0, single_line_length(text, WEL_SINGLE_LINE_EDIT::limit_in_bytes));
}

} // namespace wel_text
