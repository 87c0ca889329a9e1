#pragma once

// Text rules every backend keeps alike, so that a field behaves the same on every window system.

#include <cstddef>
#include <string_view>

namespace wel_text {

// The longest start of the text of at most `limit` bytes that ends between two characters.
std::size_t whole_characters(std::string_view text, std::size_t limit);

// Where a text must be cut so that it keeps its first line only and at most `limit` bytes, never in the
// middle of a character.
std::size_t single_line_length(std::string_view text, int limit);

// What a one-line field keeps of a text: its first line, at most the field's limit
// (WEL_SINGLE_LINE_EDIT::limit_in_bytes), never half a character.
std::string_view in_field(std::string_view text);

} // namespace wel_text
