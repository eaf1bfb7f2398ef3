/*
 * Checks which layer a chapter point hits and where a layer lands on screen. hit_test_layers and
 * hit_test_for_menu take the layer list, with later entries on top, and return the id of the
 * topmost layer under the point, or nothing. The first skips hidden and locked layers, while the
 * menu variant skips only hidden ones. The tests cover plain rectangles, clipped and lassoed
 * images, strokes and bubble text, then layer_screen_rect, which maps a layer's chapter rectangle
 * to a screen rectangle given as min and max corners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/canvas/hit_test.hpp"
#include "app/canvas/layer_screen_rect.hpp"
#include "bubbles/builtin_presets.hpp"
#include "bubbles/preset_application.hpp"
#include "canvas_fixtures.hpp"

namespace {

using canvas_test::image;
using canvas_test::shape;
using canvas_test::stroke;

TEST(HitTest, TheTopmostVisibleUnlockedLayerWins) {
    // shape takes id, x, y, width and height: (65, 65) is inside all three, and (55, 55) only in
    // layers 1 and 2.
    std::vector<model::Layer> layers{shape(1, 0, 0, 100, 100), shape(2, 50, 50, 100, 100), shape(3, 60, 60, 10, 10)};
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {65, 65}), 3u);
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {55, 55}), 2u);
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {10, 10}), 1u);
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {300, 300}), std::nullopt);

    // A locked or hidden layer lets the press through to the layer below.
    layers[2].locked = true;
    layers[1].visible = false;
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {65, 65}), 1u);
}

TEST(HitTest, TheMenuAlsoFindsLockedLayersButNotHiddenOnes) {
    std::vector<model::Layer> layers{shape(1, 0, 0, 100, 100), shape(2, 0, 0, 100, 100), shape(3, 0, 0, 100, 100)};
    layers[1].locked = true;
    layers[2].visible = false;
    // Layer 3 is hidden, so the menu stops at locked layer 2, while the plain hit test passes over
    // it to layer 1.
    EXPECT_EQ(app::canvas::hit_test_for_menu(layers, {5, 5}), 2u);
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {5, 5}), 1u);
}

TEST(HitTest, BoundsIncludeTheirFarEdges) {
    const std::vector<model::Layer> layers{shape(1, 10, 10, 20, 20)};
    // The layer spans 10 to 30, and 30 itself still hits.
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {30, 30}), 1u);
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {30.01f, 30}), std::nullopt);
}

TEST(HitTest, AClippedImageIsHitOnlyWhereItsMaskIsSetLookedUpThroughItsCrop) {
    model::Layer layer = image(1, 9, 0, 0, 100, 100);
    auto& picture = std::get<model::Image>(layer.kind);
    // The clip's mask decides the hit: (20, 50) on the left of the layer hits, and (80, 50) does
    // not.
    picture.clip = canvas_test::left_half_clip(10, 10);
    const std::vector<model::Layer> uncropped{layer};
    EXPECT_EQ(app::canvas::hit_test_layers(uncropped, {20, 50}), 1u);
    EXPECT_EQ(app::canvas::hit_test_layers(uncropped, {80, 50}), std::nullopt);

    // Showing only the right half of the image: nothing of the layer is selected.
    picture.source_rect = model::SourceRect{0.5f, 0.0f, 0.5f, 1.0f};
    const std::vector<model::Layer> right_half{layer};
    // With the crop showing the right half, every point of the layer maps to the unset half of the
    // mask.
    EXPECT_EQ(app::canvas::hit_test_layers(right_half, {20, 50}), std::nullopt);
    // The left half stretched over the layer: all of it is selected.
    picture.source_rect = model::SourceRect{0.0f, 0.0f, 0.5f, 1.0f};
    const std::vector<model::Layer> left_half{layer};
    // (90, 50) is 0.9 across the layer, which the crop maps to 0.45 across the image, inside the
    // set half.
    EXPECT_EQ(app::canvas::hit_test_layers(left_half, {90, 50}), 1u);
}

TEST(HitTest, ALassoedImageIsHitInsideItsPolygonIgnoringTheCrop) {
    model::Layer layer = image(1, 9, 100, 100, 200, 100);
    auto& picture = std::get<model::Image>(layer.kind);
    picture.mask = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    picture.source_rect = model::SourceRect{0.5f, 0.0f, 0.5f, 1.0f};
    const std::vector<model::Layer> layers{layer};
    // The mask is in image fractions and covers the left half: (150, 150) is 0.25 across the layer
    // and hits, and (250, 150) is 0.75 and misses, even though the crop shows the right half.
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {150, 150}), 1u);
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {250, 150}), std::nullopt);
}

TEST(HitTest, StrokesAreHitWithinHalfTheirSizeOfTheirPoints) {
    const std::vector<model::Layer> layers{stroke(1, {{100, 100}, {200, 100}}, 20)};
    // With size 20 the reach is 10: (150, 110) hits at exactly 10 below the line and (150, 111)
    // misses. (90, 90), about 14 from the first point, still hits, which matches the points'
    // bounding box grown by 10 on each side rather than a distance.
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {150, 110}), 1u);
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {90, 90}), 1u);
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {150, 111}), std::nullopt);
}

TEST(HitTest, TextLayersAreHitByTheirBubbleOutline) {
    model::Layer layer = shape(1, 100, 100, 420, 160);
    layer.kind = model::Text{.text = "Hello", .color = {0, 0, 0, 255}, .size = 38, .bubble = true, .style = {}};
    ASSERT_TRUE(bubbles::text_layer_from_preset(layer, bubbles::builtin_style(7, 0)));
    const std::vector<model::Layer> layers{layer};
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {layer.x + layer.width * 0.5f, layer.y + layer.height * 0.5f}),
              1u);
    // The corner of the rectangle lies outside the rounded outline.
    EXPECT_EQ(app::canvas::hit_test_layers(layers, {layer.x + 0.5f, layer.y + 0.5f}), std::nullopt);
}

TEST(LayerScreenRect, PlacesTheLayerAtTheOriginTimesTheZoom) {
    const app::ScreenRect rect = app::canvas::layer_screen_rect(shape(1, 10, 20, 30, 40), {100, 200}, 0.5f);
    // At origin (100, 200) and zoom 0.5: 100 + 10 × 0.5 = 105, 200 + 20 × 0.5 = 210, 105 + 30 ×
    // 0.5 = 120 and 210 + 40 × 0.5 = 230.
    EXPECT_EQ(rect, (app::ScreenRect{105, 210, 120, 230}));

    // A stroke grows by half its size times the zoom; without points it keeps its rectangle.
    const app::ScreenRect grown = app::canvas::layer_screen_rect(stroke(2, {{10, 10}, {30, 50}}, 8), {0, 0}, 2.0f);
    // The points span 10 to 30 and 10 to 50; grown by 4 they span 6 to 34 and 6 to 54, which zoom
    // 2 doubles to 12, 12, 68 and 108.
    EXPECT_EQ(grown, (app::ScreenRect{12, 12, 68, 108}));
    const app::ScreenRect empty = app::canvas::layer_screen_rect(stroke(3, {}, 8), {0, 0}, 1.0f);
    // The stroke fixture's own rectangle, 1600 by 9600 at the origin, comes back unchanged.
    EXPECT_EQ(empty, (app::ScreenRect{0, 0, 1600, 9600}));
}

}  // namespace
