#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The lines of a list, in arrival order. Their text fills blocks of a fixed size, never moved once
// written, and each line costs eight bytes of bookkeeping: adding a line costs the same at the millionth
// as at the first, with no copy of what came before and no reserve that grows with the count. A line
// longer than a block gets a block of its own. Knows nothing of showing lines.
class WEL_LINE_STORE {
public:
    void add(std::string_view line);
    std::size_t count() const { return lines_.size(); }
    // Empty for an index outside the store.
    std::string_view line(std::size_t index) const;

    static constexpr std::size_t block_size = std::size_t{64} * 1024;

private:
    struct LINE {
        std::uint32_t block;
        std::uint32_t end;
    };

    std::vector<std::string> blocks_;
    std::deque<LINE> lines_;
};
