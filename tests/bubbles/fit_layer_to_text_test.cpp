/*
 * Tests fit_layer_to_text, which resizes a text layer to the size
 * compositor::lettering::fit_bubble_size gives for its style's max_width. It keeps the layer's
 * centre, moves each tail tip so its chapter position stays put, and turns on auto_fit and
 * modern_layout. Non-text layers are left as they are and still count as success.
 */
#include "bubbles/fit_layer_to_text.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "bubble_test_layers.hpp"
#include "compositor/lettering/bubble_fitting.hpp"

namespace bubbles {
namespace {

using bubbles_test::chapter_tip;
using bubbles_test::text_layer;
using bubbles_test::text_of;

TEST(FitLayerToText, LeavesOtherLayersAlone) {
    model::Layer shape;
    shape.kind = model::Shape{{1, 2, 3, 4}};
    shape.width = 5.0f;
    const model::Layer before = shape;
    EXPECT_TRUE(fit_layer_to_text(shape).has_value());
    EXPECT_EQ(shape, before);
}

TEST(FitLayerToText, ResizesAroundTheCentreAndKeepsEveryTipOnTheChapter) {
    model::Layer layer = text_layer(1, "We should go now, before the tide comes back in and cuts off the path.");
    auto& style = text_of(layer).style;
    style.tail = {true, {0.7f, 1.5f}, 36.0f, 0.0f};
    style.extra_tails = {{false, {-0.5f, 0.2f}, 20.0f, 0.3f}, {true, {1.8f, -0.4f}, 30.0f, 0.0f}};
    const model::Layer before = layer;
    std::vector<model::Point> tips;
    // Tips are stored relative to the layer box, so their chapter positions must be taken before
    // fitting changes the box.
    for (const auto& tail : style.tails()) tips.push_back(chapter_tip(layer, tail));

    ASSERT_TRUE(fit_layer_to_text(layer).has_value());
    // The size is computed from the untouched copy, giving the size the layer must now have.
    const auto expected = compositor::lettering::fit_bubble_size(before, text_of(before).style.max_width);
    EXPECT_EQ(layer.width, expected->width);
    EXPECT_EQ(layer.height, expected->height);
    EXPECT_FLOAT_EQ(layer.x + layer.width / 2.0f, before.x + before.width / 2.0f);
    EXPECT_FLOAT_EQ(layer.y + layer.height / 2.0f, before.y + before.height / 2.0f);
    EXPECT_TRUE(text_of(layer).style.auto_fit);
    EXPECT_TRUE(text_of(layer).style.modern_layout);
    std::size_t i = 0;
    // tails() yields the main tail and each extra one, three here, including the disabled tail,
    // which stays disabled.
    for (const auto& tail : text_of(layer).style.tails()) {
        const model::Point now = chapter_tip(layer, tail);
        EXPECT_NEAR(now.x, tips[i].x, 1e-3f) << i;
        EXPECT_NEAR(now.y, tips[i].y, 1e-3f) << i;
        ++i;
    }
    EXPECT_EQ(i, 3u);
    EXPECT_FALSE(text_of(layer).style.extra_tails[0].enabled);
}

TEST(FitLayerToText, NeverNarrowerThanFortyOrLowerThanTwenty) {
    // Empty text at a tiny size tests the floor: width and height come out as the minimum
    // constants.
    model::Layer layer = text_layer(1, "");
    text_of(layer).bubble = false;
    text_of(layer).size = 4.0f;
    ASSERT_TRUE(fit_layer_to_text(layer).has_value());
    EXPECT_EQ(layer.width, min_fitted_bubble_width);
    EXPECT_EQ(layer.height, min_fitted_bubble_height);
}

TEST(FitLayerToText, AFittingErrorLeavesTheLayerAsItWas) {
    model::Layer layer = text_layer(1, "Hello");
    text_of(layer).size = 0.0f;
    const model::Layer before = layer;
    const auto fitted = fit_layer_to_text(layer);
    ASSERT_FALSE(fitted.has_value());
    EXPECT_EQ(fitted.error().message(), "Invalid lettering size");
    EXPECT_EQ(layer, before);
}

}  // namespace
}  // namespace bubbles
