/*
 * Tests render_text_preview. The first group fixes the order in which bad input is refused: scale
 * first, then the layer's dimensions, then its kind. The second shows how the output size follows
 * the bubble bounds times the scale, shrunk to stay within a size limit.
 */
#include "compositor/text_preview.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "compositor/lettering/bubble_outline.hpp"
#include "render_fixture.hpp"

namespace {

using namespace render_fixture;

// Turns the result into its error message, or "no error" on success, so each expectation compares
// plain strings.
std::string preview_error(const model::Layer& layer, float scale) {
    const auto preview = compositor::render_text_preview(layer, scale);
    return preview ? std::string("no error") : preview.error().message();
}

TEST(RenderTextPreview, RefusesBadInputInOrder) {
    const model::Layer text = bubble_layer(1, "Hi", 0.0f, 0.0f, 100.0f, 50.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative, NaN and infinite scales are all refused before the layer itself is examined.
    for (const float scale : {0.0f, -1.0f, nan, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(preview_error(text, scale), "Invalid preview scale");
    }
    model::Layer flat = text;
    flat.height = 0.0f;
    EXPECT_EQ(preview_error(flat, 1.0f), "Invalid text dimensions");
    // A shape layer of zero width shows the order. Scale is checked first, then dimensions, and
    // the layer kind is refused only once both pass.
    model::Layer shape = shape_layer(2, 0.0f, 0.0f, 0.0f, 10.0f, {0, 0, 0, 255});
    EXPECT_EQ(preview_error(shape, 0.0f), "Invalid preview scale");
    EXPECT_EQ(preview_error(shape, 1.0f), "Invalid text dimensions");
    shape.width = 10.0f;
    EXPECT_EQ(preview_error(shape, 1.0f), "Text preview requires a text layer");
}

TEST(RenderTextPreview, SizeFollowsTheBoundsAndTheLimit) {
    // Narration with outline 2: bounds are the rect grown by 2 on every side.
    model::Layer layer = bubble_layer(1, "Wide", 10.0f, 20.0f, 4092.0f, 1020.0f);
    text_of(layer).style.shape = model::BubbleShape::Narration;
    text_of(layer).style.outline_width = 2.0f;
    const geometry::Rect bounds = compositor::lettering::bubble_bounds(layer);
    ASSERT_EQ(bounds.width, 4096.0f);
    ASSERT_EQ(bounds.height, 1024.0f);
    // Bounds of 4096 x 1024 at scale 1 go over the limit and come back as 2048 x 512, with the 4:1
    // shape kept.
    const auto big = compositor::render_text_preview(layer, 1.0f);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width, 2048u);
    EXPECT_EQ(big->height, 512u);

    text_of(layer).text.clear();
    layer.width = 96.0f;
    layer.height = 46.0f;
    // The rect of 96 x 46 plus an outline of 2 on every side gives bounds of 100 x 50, so the
    // height is 50 x 1.5 = 75. Clearing the text leaves only the bubble to check.
    const auto small = compositor::render_text_preview(layer, 1.5f);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 150u);  // ceil(100 x 1.5)
    EXPECT_EQ(small->height, 75u);
    EXPECT_EQ(small->at(0, 0).a, 0);  // transparent outside the bubble
    // The centre pixel lies inside the bubble, and with no text it shows the style's fill colour
    // unchanged.
    EXPECT_EQ(small->at(75, 37), text_of(layer).style.fill);
}

}  // namespace
