/*
 * Decodes the built-in author mark and checks its 989 x 989 size, its transparent corners, and an
 * opaque bluish pixel left of centre.
 */
#include <gtest/gtest.h>

#include "builtin_images.hpp"
#include "compositor/decode_image.hpp"

namespace {

TEST(AuthorMark, DecodesTo989SquarePixelsOnATransparentGround) {
    const auto mark = compositor::decode_image(app::builtin_images::author_mark());
    ASSERT_TRUE(mark) << mark.error().message();
    EXPECT_EQ(mark->width, 989u);
    EXPECT_EQ(mark->height, 989u);
    // All four corner pixels, with 988 the last index, are fully transparent.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {988u, 0u}, {0u, 988u}, {988u, 988u}}) {
        EXPECT_EQ(mark->at(x, y).a, 0) << x << "," << y;
    }
    // The drop's belly, beside the letter, is solid accent blue.
    const model::Rgba belly = mark->at(494 - 180, 622);
    EXPECT_EQ(belly.a, 255);
    EXPECT_GT(belly.b, belly.r);
}

}  // namespace
