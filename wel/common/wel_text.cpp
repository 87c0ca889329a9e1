#include "wel/common/wel_text.h"

#include <algorithm>

namespace wel_text {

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

} // namespace wel_text
