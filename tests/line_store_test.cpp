// The lists' store gives back every line exactly as added, wherever the lines fall against its blocks:
// empty ones, ones that just fit or just miss the rest of a block, and ones longer than a block.

#include "wel/qt/wel_line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t block = WEL_LINE_STORE::block_size;

TEST(LineStoreTest, EveryLineComesBackAsAdded) {
    const std::vector<std::size_t> lengths = {0,         1,         block - 1, 1,     0,     block,
                                              block + 1, 3 * block, 17,        block, 0,     block - 17,
                                              17,        18,        2,         0,     block, 5};
    WEL_LINE_STORE store;
    std::vector<std::string> added;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        added.emplace_back(lengths[i], char('a' + i % 26));
        store.add(added.back());
    }
    ASSERT_EQ(store.count(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(store.line(i), added[i]) << "line " << i << " of " << lengths[i] << " bytes";
    }
    EXPECT_TRUE(store.line(added.size()).empty());
}

} // namespace
