// Comparing pictures read back from the server, which many tests lean on to tell that nothing changed.

#include "tests/support/x_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t grey = 0xC8C8C8;
constexpr std::uint32_t red = 0xFF0000;

TEST(XImageTest, SameAreaHoldsOnlyForPixelsBothPicturesHave) {
    const X_IMAGE picture(3, 2, {grey, grey, grey, grey, grey, grey});
    const X_IMAGE copy(3, 2, {grey, grey, grey, grey, grey, grey});
    // Index 4 in rows of three is x 1, y 1 (1 * 3 + 1), so row 0 still matches.
    const X_IMAGE dotted(3, 2, {grey, grey, grey, grey, red, grey});
    const X_IMAGE failed_grab(0, 0, {});
    const struct {
        const char* name;
        const X_IMAGE* other;
        // The case beyond both pictures spans x 2 to 3 and y 1 to 2, past the last pixel at 2,1.
        int x, y, w, h;
        bool same;
    } cases[] = {
        {"the same pixels", &copy, 0, 0, 3, 2, true},
        {"beside the one that differs", &dotted, 0, 0, 3, 1, true},
        {"over the one that differs", &dotted, 1, 1, 1, 1, false},
        {"a failed grab", &failed_grab, 0, 0, 3, 2, false},
        {"reaching beyond both pictures", &copy, 2, 1, 2, 2, false},
        {"an empty rectangle", &copy, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picture.same_area(*c.other, c.x, c.y, c.w, c.h), c.same) << c.name;
        // Asked both ways, since the smaller picture may be on either side of the call.
        EXPECT_EQ(c.other->same_area(picture, c.x, c.y, c.w, c.h), c.same) << c.name << ", the other way round";
    }
    // Both are 0 by 0, so equal as wholes, yet neither has a pixel of the area asked about.
    EXPECT_FALSE(failed_grab.same_area(failed_grab, 0, 0, 3, 2)) << "two failed grabs";
}

} // namespace
