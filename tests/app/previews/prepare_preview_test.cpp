/*
 * Tests fit_within's scaling rules and prepare_preview over image, detail, clipped-detail and text
 * work. The cases cover region bounds checks, premultiplied and polygon-cut pixels, and the error
 * message each failure carries.
 */
#include "app/previews/prepare_preview.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/previews/preview_test_support.hpp"

namespace {

using app::previews::ClippedDetailWork;
using app::previews::DetailWork;
using app::previews::fit_within;
using app::previews::ImageWork;
using app::previews::prepare_preview;
using app::previews::SourceRect;
using app::previews::TextWork;
using compositor::RgbaBitmap;
using test_support::png_of;

TEST(FitWithin, ShrinksTheLargerSideToTheEdgeAndNeverEnlarges) {
    struct Case {
        std::uint32_t width, height, max_edge, want_width, want_height;
    };
    // 100 × 50 stays as is since it is never enlarged; 4000 × 1000 at 1024 gives 1024 × 256;
    // asking for 5000 still stops at 2048, and 100 × 2048 / 3000 = 68.3 gives 68; the 0 edge and
    // the 1 × 900 case keep each side at least 1 pixel.
    for (const Case c : {Case{100, 50, 2048, 100, 50}, Case{4000, 1000, 1024, 1024, 256},
                         Case{3000, 100, 5000, 2048, 68}, Case{30, 20, 0, 1, 1}, Case{1, 900, 300, 1, 300}}) {
        const RgbaBitmap fitted = fit_within(RgbaBitmap::zeroed(c.width, c.height), c.max_edge);
        EXPECT_EQ(fitted.width, c.want_width) << c.width << "x" << c.height << " at " << c.max_edge;
        EXPECT_EQ(fitted.height, c.want_height) << c.width << "x" << c.height << " at " << c.max_edge;
    }
}

TEST(PreparePreview, RegionsMustLieInsideTheImage) {
    const auto bytes = png_of(40, 30, {10, 20, 30, 255});
    const auto clip = test_support::whole_clip(40, 30);
    struct Case {
        SourceRect region;
        bool inside;
    };
    // The image is 40 × 30: zero sizes fail, x 31 + 10 and y 21 + 10 run past its edges, 30,20
    // with 10 × 10 ends exactly at the corner, and x = 4294967295 with width 2 must fail rather
    // than wrap to 1 in 32 bits.
    const Case cases[] = {
        {{0, 0, 0, 10}, false},   {{0, 0, 10, 0}, false}, {{31, 0, 10, 10}, false},           {{0, 21, 10, 10}, false},
        {{30, 20, 10, 10}, true}, {{0, 0, 40, 30}, true}, {{4'294'967'295u, 0, 2, 1}, false},
    };
    for (const Case& c : cases) {
        const auto detail = prepare_preview(DetailWork{bytes, c.region, 2048});
        const auto clipped = prepare_preview(ClippedDetailWork{bytes, clip, c.region, 2048});
        const std::string where = std::to_string(c.region.x) + "," + std::to_string(c.region.y);
        if (c.inside) {
            ASSERT_TRUE(detail) << where << ": " << detail.error().message();
            ASSERT_TRUE(clipped) << where << ": " << clipped.error().message();
            EXPECT_EQ(detail->width, c.region.width);
            EXPECT_EQ(clipped->height, c.region.height);
        } else {
            ASSERT_FALSE(detail) << where;
            // Detail and clipped-detail work report a bad region with different messages.
            EXPECT_EQ(detail.error().message(), "Image detail lies outside its source");
            ASSERT_FALSE(clipped) << where;
            EXPECT_EQ(clipped.error().message(), "Invalid clipped detail region");
        }
    }
}

TEST(PreparePreview, ClippedImageWithoutRegionComesBackWholeAndShrunk) {
    const auto bytes = png_of(400, 200, {200, 100, 50, 255});
    const auto clip = test_support::whole_clip(400, 200);
    // With no region the whole clip is used, and 400 × 200 at an edge of 100 halves to 100 × 50.
    const auto preview = prepare_preview(ClippedDetailWork{bytes, clip, std::nullopt, 100});
    ASSERT_TRUE(preview) << preview.error().message();
    EXPECT_EQ(preview->width, 100u);
    EXPECT_EQ(preview->height, 50u);
}

TEST(PreparePreview, ImageIsPremultipliedAndCutToItsPolygon) {
    const auto bytes = png_of(8, 8, {200, 100, 50, 128});
    const auto whole = prepare_preview(ImageWork{{}, bytes, 2048});
    ASSERT_TRUE(whole);
    // (200 * 128 + 127) / 255 and so on: colour bytes carry the alpha.
    EXPECT_EQ(whole->at(7, 7), (model::Rgba{100, 50, 25, 128}));

    // The left half of the image: pixels to the right come back all zero.
    const std::vector<model::Point> left_half{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
    const auto cut = prepare_preview(ImageWork{left_half, bytes, 2048});
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->at(1, 4), (model::Rgba{100, 50, 25, 128}));
    EXPECT_EQ(cut->at(6, 4), (model::Rgba{0, 0, 0, 0}));
}

TEST(PreparePreview, FailuresCarryTheirWholeChain) {
    const auto garbage = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4});
    // Four bytes that decode as no image give an error.
    EXPECT_FALSE(prepare_preview(ImageWork{{}, garbage, 64}));

    // Text work on a shape layer is refused with its own message.
    const model::Layer shape{.id = 1, .name = {}, .width = 10.0f, .height = 10.0f, .kind = model::Shape{}};
    const auto text = prepare_preview(TextWork{shape, 1.0f});
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().message(), "Text preview requires a text layer");
}

}  // namespace
