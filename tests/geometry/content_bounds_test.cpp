/*
 * Tests layer_content_bounds, which gives the canvas rectangle a layer's content covers, or none.
 * A stroke is the extent of its points grown by its size, and other plain kinds are the layer
 * rectangle. A lassoed image is bounded by the part of its mask inside the image, and a clipped
 * image by its selected pixels inside the crop. Invalid geometry yields none. layer_of builds a
 * layer with a fixed id and name, so each case varies only the kind and the geometry.
 */
#include "geometry/content_bounds.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"

namespace {

model::Layer layer_of(model::LayerKind kind, float x, float y, float width, float height) {
    model::Layer layer;
    layer.id = 1;
    layer.name = "Layer";
    layer.x = x;
    layer.y = y;
    layer.width = width;
    layer.height = height;
    layer.kind = std::move(kind);
    return layer;
}

TEST(LayerContentBounds, StrokeIsItsPointsGrownByTheSize) {
    model::Stroke stroke;
    stroke.points = {{0.0f, 0.0f}, {10.0f, 20.0f}};
    stroke.size = 4.0f;
    // The points span 0..10 by 0..20 at offset 100; size 4 grows each side by 2, giving x 98,
    // width 10 + 4 = 14 and height 20 + 4 = 24.
    EXPECT_EQ(geometry::layer_content_bounds(layer_of(stroke, 100.0f, 100.0f, 50.0f, 50.0f)),
              (geometry::Rect{98.0f, 98.0f, 14.0f, 24.0f}));
    stroke.size = 0.0f;
    // A zero size or an empty point list gives no bounds.
    EXPECT_FALSE(geometry::layer_content_bounds(layer_of(stroke, 100.0f, 100.0f, 50.0f, 50.0f)));
    stroke.size = 4.0f;
    stroke.points.clear();
    EXPECT_FALSE(geometry::layer_content_bounds(layer_of(stroke, 100.0f, 100.0f, 50.0f, 50.0f)));
}

TEST(LayerContentBounds, PlainKindsAreTheirRectangleAndInvalidLayersHaveNone) {
    const geometry::Rect rect{10.0f, 20.0f, 30.0f, 40.0f};
    EXPECT_EQ(geometry::layer_content_bounds(layer_of(model::Shape{}, 10.0f, 20.0f, 30.0f, 40.0f)), rect);
    EXPECT_EQ(geometry::layer_content_bounds(layer_of(model::Text{}, 10.0f, 20.0f, 30.0f, 40.0f)), rect);
    EXPECT_EQ(geometry::layer_content_bounds(layer_of(model::Image{}, 10.0f, 20.0f, 30.0f, 40.0f)), rect);
    EXPECT_EQ(geometry::layer_content_bounds(layer_of(model::Effect{}, 10.0f, 20.0f, 30.0f, 40.0f)), rect);
    // A zero width or a NaN coordinate gives none, whatever the kind.
    EXPECT_FALSE(geometry::layer_content_bounds(layer_of(model::Shape{}, 10.0f, 20.0f, 0.0f, 40.0f)));
    EXPECT_FALSE(geometry::layer_content_bounds(
        layer_of(model::Shape{}, std::numeric_limits<float>::quiet_NaN(), 20.0f, 30.0f, 40.0f)));
}

TEST(LayerContentBounds, LassoIsBoundedByItsPartInsideTheImage) {
    model::Image image;
    image.mask = {{0.1f, 0.1f}, {0.9f, 0.1f}};
    // A mask of only two points gives no bounds.
    EXPECT_FALSE(geometry::layer_content_bounds(layer_of(image, 0.0f, 0.0f, 100.0f, 100.0f)));
    image.mask = {{-0.5f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {-0.5f, 0.8f}};
    // Mask points are fractions of the image; the part left of 0 is cut away, leaving x 0..0.5 of
    // 200 (width 100 at x 10) and y 0.2..0.8 of 100 (y 40, height 60).
    EXPECT_EQ(geometry::layer_content_bounds(layer_of(image, 10.0f, 20.0f, 200.0f, 100.0f)),
              (geometry::Rect{10.0f, 20.0f + 100.0f * 0.2f, 200.0f * 0.5f, 100.0f * (0.8f - 0.2f)}));
    image.mask = {{2.0f, 2.0f}, {3.0f, 2.0f}, {3.0f, 3.0f}};  // wholly outside the image
    EXPECT_FALSE(geometry::layer_content_bounds(layer_of(image, 0.0f, 0.0f, 100.0f, 100.0f)));
}

TEST(LayerContentBounds, ClipIsBoundedByItsVisiblePixelsWithinTheCrop) {
    // A 10 by 10 mask with rows 3..5 and columns 2..4 set, so the selection covers x 0.2..0.5 and
    // y 0.3..0.6 of the image.
    auto mask = clipping::empty_mask(10, 10);
    ASSERT_TRUE(mask);
    for (std::uint32_t y = 3; y < 6; ++y) {
        // Bits are indexed row by row, as y * 10 + x.
        for (std::uint32_t x = 2; x < 5; ++x) clipping::set_mask_bit(*mask, y * 10 + x);
    }
    model::ImageClip clip;
    clip.selection = std::make_shared<const model::SelectionMask>(*mask);
    clip.edge.width = 0;  // a plain cut-out: visible pixels are the selected ones, (2, 3, 3, 3)
    model::Image image;
    image.clip = std::make_shared<const model::ImageClip>(clip);
    EXPECT_EQ(
        geometry::layer_content_bounds(layer_of(image, 100.0f, 200.0f, 50.0f, 100.0f)),
        (geometry::Rect{100.0f + 0.2f * 50.0f, 200.0f + 0.3f * 100.0f, 50.0f * (0.5f - 0.2f), 100.0f * (0.6f - 0.3f)}));

    // Cropped to the right half: only columns 0.5.. show, so the clip's columns 0.2..0.5 vanish.
    image.source_rect = model::SourceRect{0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_FALSE(geometry::layer_content_bounds(layer_of(image, 100.0f, 200.0f, 50.0f, 100.0f)));
    // Cropped to x 0.3..0.8: a = 0.3, b = 0.5.
    image.source_rect = model::SourceRect{0.3f, 0.0f, 0.5f, 1.0f};
    // The crop keeps x 0.3..0.5 of the clip and maps it through (x - 0.3) / 0.5, giving left 0 and
    // width 0.2 / 0.5 * 50 = 20; rows are not cropped, so y stays 230 with height 30.
    EXPECT_EQ(geometry::layer_content_bounds(layer_of(image, 100.0f, 200.0f, 50.0f, 100.0f)),
              (geometry::Rect{100.0f + (0.3f - 0.3f) / 0.5f * 50.0f, 200.0f + 0.3f * 100.0f,
                              50.0f * (0.5f - 0.3f) / 0.5f, 100.0f * (0.6f - 0.3f) / 1.0f}));
}

}  // namespace
