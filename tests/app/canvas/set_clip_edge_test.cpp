/*
 * Tests set_clip_edge, which gives an image layer a clip with edge settings. When a backing is on
 * and the image is cropped, it also widens the crop and keeps the image's scale on the canvas.
 * Other layers are left unchanged, and the call still reports success for them. After the layer,
 * its arguments are the image's pixel width and height and the backing settings.
 */
#include "app/canvas/set_clip_edge.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "canvas_fixtures.hpp"

namespace {

// A BackingSettings with only enabled turned on; its other fields keep their defaults.
model::BackingSettings backing_on() {
    model::BackingSettings backing;
    backing.enabled = true;
    return backing;
}

TEST(SetClipEdge, AnImageWithoutAClipGetsOneOfItsWholeImage) {
    model::Layer layer = canvas_test::image(1, 9, 10, 20, 40, 20);
    // A 40 by 20 image with no clip gets a selection of all 40 by 20 pixels, the given backing and
    // the default edge width.
    ASSERT_TRUE(app::canvas::set_clip_edge(layer, 40, 20, backing_on()));
    const auto& image = std::get<model::Image>(layer.kind);
    ASSERT_TRUE(image.clip);
    EXPECT_EQ(image.clip->selection->width, 40u);
    EXPECT_EQ(image.clip->selection->height, 20u);
    EXPECT_EQ(image.clip->edge.backing, backing_on());
    EXPECT_EQ(image.clip->edge.width, model::EdgeSettings{}.width);
    EXPECT_FLOAT_EQ(layer.width, 40.0f) << "without a crop the layer keeps its rectangle";
}

TEST(SetClipEdge, ABackingOnACropWidensTheCropAtTheImagesScale) {
    model::Layer layer = canvas_test::image(1, 9, 100, 100, 100, 100);
    auto& image = std::get<model::Image>(layer.kind);
    image.source_rect = model::SourceRect{0.25f, 0.25f, 0.5f, 0.5f};
    // The crop shows the middle half of a 200 pixel image in a 100 pixel layer, or 200 chapter
    // pixels per whole image width. After widening, x moves left by the added crop times 200, so
    // the image stays where it was.
    ASSERT_TRUE(app::canvas::set_clip_edge(layer, 200, 200, backing_on()));
    const model::SourceRect crop = *std::get<model::Image>(layer.kind).source_rect;
    EXPECT_LT(crop.x, 0.25f);
    EXPECT_GT(crop.width, 0.5f);
    EXPECT_FLOAT_EQ(layer.width / crop.width, 200.0f) << "the scale on the canvas stays";
    EXPECT_FLOAT_EQ(layer.x, 100.0f - (0.25f - crop.x) * 200.0f);

    model::Layer off = canvas_test::image(1, 9, 100, 100, 100, 100);
    std::get<model::Image>(off.kind).source_rect = model::SourceRect{0.25f, 0.25f, 0.5f, 0.5f};
    // With the backing off, the crop and the width stay as they were.
    ASSERT_TRUE(app::canvas::set_clip_edge(off, 200, 200, {}));
    EXPECT_FLOAT_EQ(off.width, 100.0f) << "a backing that is off trims nothing";
}

TEST(SetClipEdge, OtherLayersStayAsTheyAre) {
    model::Layer layer = canvas_test::shape(1, 0, 0, 10, 10);
    const model::Layer before = layer;
    // A shape must stay equal to its copy, and the call must still succeed.
    const auto result = app::canvas::set_clip_edge(layer, 10, 10, backing_on());
    EXPECT_TRUE(result) << result.error().message();
    EXPECT_EQ(layer, before);
}

}  // namespace
