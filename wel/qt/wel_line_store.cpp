/*
 * Packs lines end to end into blocks of text and hands them back by index as views into those
 * blocks, not copies.
 */
#include "wel/qt/wel_line_store.h"

#include <algorithm>

void WEL_LINE_STORE::add(std::string_view line) {
    // A line goes in only if it fits the reserved capacity, so append never reallocates a block.
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < line.size()) {
        blocks_.emplace_back().reserve(std::max(block_size, line.size()));
    }
    std::string& block = blocks_.back();
    block.append(line);
    lines_.push_back({std::uint32_t(blocks_.size() - 1), std::uint32_t(block.size())});
}

std::string_view WEL_LINE_STORE::line(std::size_t index) const {
    if (index >= lines_.size()) {
        return {};
    }
    const LINE& entry = lines_[index];
    const bool first_in_block = index == 0 || lines_[index - 1].block != entry.block;
    // Only ends are stored: "ab" and "cde" in one block end at 2 and 5, so the second begins at 2.
    const std::uint32_t begin = first_in_block ? 0 : lines_[index - 1].end;
    return std::string_view(blocks_[entry.block]).substr(begin, entry.end - begin);
}
