/*
 * Tests the stroke and selection healing entry points on chapters built from shape layers:
 * `stroke_region`, `heal_stroke`, `fill_selection` and `motion_blur_stroke`. Helpers build
 * chapters, a striped chapter and selection masks. `expect_patch_from_surroundings` renders the
 * whole chapter and requires each painted patch pixel to be opaque with an RGB found in that
 * render. The cases pin the error message for each bad input, the region offset and the margin
 * growth, identical results from several threads, and the exact grey level of each motion blur
 * pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"
#include "compositor/render_region.hpp"
#include "healing/fill_selection.hpp"
#include "healing/heal_stroke.hpp"
#include "healing/motion_blur.hpp"
#include "healing/stroke_region.hpp"

namespace {

using compositor::RgbaBitmap;

// Builds a solid shape layer covering the given chapter rectangle in one colour.
model::Layer shape(std::uint64_t id, float x, float y, float width, float height, model::Rgba colour) {
    model::Layer layer;
    layer.id = id;
    layer.name = "Shape";
    layer.x = x;
    layer.y = y;
    layer.width = width;
    layer.height = height;
    layer.kind = model::Shape{colour};
    return layer;
}

model::Chapter chapter_of(std::uint32_t width, std::uint32_t height) {
    model::Chapter chapter;
    chapter.id = 1;
    chapter.name = "Chapter";
    chapter.width = width;
    chapter.height = height;
    return chapter;
}

// Vertical stripes 4 pixels wide over the whole chapter, alternating two colours on white.
model::Chapter striped(std::uint32_t width, std::uint32_t height) {
    model::Chapter chapter = chapter_of(width, height);
    // Stripes start every 8 pixels and are 4 wide, so they cover 0..3, 8..11 and so on. The id 2 +
    // x keeps every layer id distinct.
    for (std::uint32_t x = 0; x < width; x += 8) {
        chapter.layers.push_back(
            shape(2 + x, static_cast<float>(x), 0.0f, 4.0f, static_cast<float>(height), {30, 90, 160, 255}));
    }
    return chapter;
}

// One empty image store shared by all tests. The only chapter that references an image relies on
// that image missing.
const story_file::ImageStore no_images;

using Rgb = std::tuple<int, int, int>;

TEST(StrokeRegion, RefusesBadStrokes) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const model::Chapter chapter = chapter_of(400, 400);
    const std::vector<model::Point> one{{100.0f, 100.0f}};
    const std::vector<model::Point> too_many(4'001, model::Point{100.0f, 100.0f});
    const std::vector<model::Point> broken{{100.0f, 100.0f}, {nan, 3.0f}};
    const std::vector<model::Point> left_of_chapter{{-30.0f, 100.0f}, {-11.0f, 120.0f}};
    struct Case {
        const std::vector<model::Point>* points;
        float size;
        const char* message;
    };
    // The cases refuse 4,001 points, a NaN coordinate, brush sizes of 0.5, 600 and NaN, and a
    // stroke whose end at x = -11 with radius 10 reaches only x = -1.
    const Case cases[] = {
        {&too_many, 20.0f, "Invalid content-aware brush stroke"},
        {&broken, 20.0f, "Invalid content-aware brush stroke"},
        {&one, 0.5f, "Invalid content-aware brush stroke"},
        {&one, 600.0f, "Invalid content-aware brush stroke"},
        {&one, nan, "Invalid content-aware brush stroke"},
        {&left_of_chapter, 20.0f, "Paint inside the canvas"},  // reaches x = -1 at most
    };
    for (const Case& c : cases) {
        const auto region = healing::stroke_region(chapter, no_images, *c.points, c.size, 48.0f);
        ASSERT_FALSE(region) << c.message;
        EXPECT_EQ(region.error().message(), c.message);
    }
    // An empty stroke is refused with the same message. Exactly 4,000 points are accepted just
    // below.
    EXPECT_EQ(healing::stroke_region(chapter, no_images, {}, 20.0f, 48.0f).error().message(),
              "Invalid content-aware brush stroke");
    const std::vector<model::Point> most(4'000, model::Point{100.0f, 100.0f});
    EXPECT_TRUE(healing::stroke_region(chapter, no_images, most, 20.0f, 48.0f));
}

TEST(StrokeRegion, MarginGrowsWithTheBrushBetween48And256) {
    const model::Chapter chapter = chapter_of(2'000, 2'000);
    const std::vector<model::Point> point{{1'000.0f, 1'000.0f}};
    struct Case {
        float size;
        std::uint32_t reach;  // radius + margin
    };
    // In these cases the margin is twice the brush size, held between 48 and 256. Size 20 gives
    // 40, raised to 48; size 100 gives 200; size 200 gives 400, capped at 256.
    const Case cases[] = {{20.0f, 10 + 48}, {100.0f, 50 + 200}, {200.0f, 100 + 256}};
    for (const Case& c : cases) {
        const auto region = healing::stroke_region(chapter, no_images, point, c.size, 48.0f);
        ASSERT_TRUE(region);
        EXPECT_EQ(region->x, 1'000 - c.reach) << c.size;
        EXPECT_EQ(region->y, 1'000 - c.reach);
        EXPECT_EQ(region->image.width, 2 * c.reach);
        EXPECT_EQ(region->image.height, 2 * c.reach);
        // A disc of the brush radius.
        const float radius = c.size / 2.0f;
        for (std::uint32_t y = 0; y < region->image.height; ++y) {
            for (std::uint32_t x = 0; x < region->image.width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(c.reach);
                const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(c.reach);
                // A mask pixel is set exactly when its centre, at +0.5, lies within the brush
                // radius of the point.
                ASSERT_EQ(region->mask[y * region->image.width + x] != 0, dx * dx + dy * dy <= radius * radius);
            }
        }
    }
}

TEST(StrokeRegion, RefusesRegionsTooLargeOrEmptyOfPaint) {
    const std::vector<model::Point> diagonal{{0.0f, 0.0f}, {3'000.0f, 3'000.0f}};
    // A 512 brush dragged from (0, 0) to (3000, 3000) makes a region over the area limit.
    EXPECT_EQ(healing::stroke_region(chapter_of(4'000, 4'000), no_images, diagonal, 512.0f, 48.0f).error().message(),
              "Paint a smaller area per stroke");
    // A narrow region, but its band at the chapter's width is 8192 x 5049 pixels.
    const std::vector<model::Point> tall{{100.0f, 0.0f}, {100.0f, 5'000.0f}};
    EXPECT_EQ(healing::stroke_region(chapter_of(8'192, 10'000), no_images, tall, 1.0f, 48.0f).error().message(),
              "Paint a smaller area per stroke");
    // A point on a pixel corner with radius 0.5 reaches no pixel centre.
    const std::vector<model::Point> corner{{10.0f, 10.0f}};
    // The nearest pixel centres are 9.5 or 10.5 away on each axis, about 0.707 from (10, 10),
    // which is beyond radius 0.5, so the mask is empty.
    EXPECT_EQ(healing::stroke_region(chapter_of(400, 400), no_images, corner, 1.0f, 48.0f).error().message(),
              "Paint a larger area");
}

void expect_patch_from_surroundings(const model::Chapter& chapter, const healing::HealPatch& patch) {
    // Renders the full chapter: rows 0 to its height, at its full width.
    const auto band = compositor::render_region_uncached(chapter, no_images, 0, chapter.height, chapter.width);
    ASSERT_TRUE(band);
    std::set<Rgb> colours;
    for (std::uint32_t y = 0; y < band->height; ++y) {
        for (std::uint32_t x = 0; x < band->width; ++x) {
            const model::Rgba c = band->at(x, y);
            colours.insert({c.r, c.g, c.b});
        }
    }
    std::uint64_t painted = 0;
    for (std::uint32_t y = 0; y < patch.image.height; ++y) {
        for (std::uint32_t x = 0; x < patch.image.width; ++x) {
            const model::Rgba c = patch.image.at(x, y);
            // A transparent pixel must also be zero in every channel, and a painted pixel must be
            // fully opaque.
            if (c.a == 0) {
                EXPECT_EQ(c, (model::Rgba{0, 0, 0, 0}));
                continue;
            }
            ++painted;
            EXPECT_EQ(c.a, 255);
            EXPECT_TRUE(colours.contains({c.r, c.g, c.b})) << x << ", " << y;
        }
    }
    EXPECT_GT(painted, 0u);
}

TEST(HealStroke, FillsTheStrokeFromTheStripesAndIsDeterministic) {
    const model::Chapter chapter = striped(300, 240);
    const std::vector<model::Point> points{{120.0f, 100.0f}, {160.0f, 130.0f}};
    const auto patch = healing::heal_stroke(chapter, no_images, points, 12.0f);
    ASSERT_TRUE(patch) << patch.error().message();
    // Brush 12 gives radius 6, and the margin is 48, so the region starts at 120 - 6 - 48 = 66 and
    // 100 - 6 - 48 = 46.
    EXPECT_EQ(patch->x, 120u - 6u - 48u);
    EXPECT_EQ(patch->y, 100u - 6u - 48u);
    expect_patch_from_surroundings(chapter, *patch);

    std::vector<healing::HealPatch> others(3);
    std::vector<std::thread> threads;
    for (auto& other : others) {
        // Three threads each write their own `HealPatch`, and each must equal the first
        // single-threaded result.
        threads.emplace_back([&] { other = *healing::heal_stroke(chapter, no_images, points, 12.0f); });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& other : others) EXPECT_EQ(other, *patch);
}

TEST(HealStroke, NeedsUnpaintedSurroundings) {
    // A brush of 500 over a 300 x 240 chapter paints everything it renders.
    const std::vector<model::Point> points{{150.0f, 120.0f}};
    EXPECT_EQ(healing::heal_stroke(striped(300, 240), no_images, points, 500.0f).error().message(),
              "Leave some unpainted surroundings for the fill to sample");
}

model::SelectionMask block_mask(std::uint32_t width, std::uint32_t height, std::uint32_t x0, std::uint32_t y0,
                                std::uint32_t x1, std::uint32_t y1) {
    // The mask bits are indexed row-major with a 64-bit index, y * width + x.
    model::SelectionMask mask = *clipping::empty_mask(width, height);
    for (std::uint32_t y = y0; y < y1; ++y) {
        for (std::uint32_t x = x0; x < x1; ++x) clipping::set_mask_bit(mask, std::uint64_t{y} * width + x);
    }
    return mask;
}

TEST(FillSelection, FillsTheSelectedPixelsWhereThePlacementPutsThem) {
    const model::Chapter chapter = striped(400, 400);
    // A 20 x 20 mask with a 10 x 10 block, stretched over 40 x 40 chapter pixels at (180, 150).
    const model::SelectionMask mask = block_mask(20, 20, 5, 5, 15, 15);
    // The placement rectangle is x, y, width, height. The 20-cell mask stretched over 40 pixels
    // puts each cell on 2 x 2 chapter pixels, so cells 5..14 land on 180 + 10 .. 180 + 30.
    const auto patch = healing::fill_selection(chapter, no_images, mask, {180.0f, 150.0f, 40.0f, 40.0f});
    ASSERT_TRUE(patch) << patch.error().message();
    // The block maps to 190..210 x 160..180; the region grows it by 96.
    EXPECT_EQ(patch->x, 190u - 96u);
    EXPECT_EQ(patch->y, 160u - 96u);
    // The 20-pixel block plus a 96-pixel margin on each side gives 212.
    EXPECT_EQ(patch->image.width, 20u + 2 * 96u);
    for (std::uint32_t y = 0; y < patch->image.height; ++y) {
        for (std::uint32_t x = 0; x < patch->image.width; ++x) {
            const std::uint32_t cx = x + patch->x;
            const std::uint32_t cy = y + patch->y;
            const bool inside = cx >= 190 && cx < 210 && cy >= 160 && cy < 180;
            ASSERT_EQ(patch->image.at(x, y).a, inside ? 255 : 0) << cx << ", " << cy;
        }
    }
    expect_patch_from_surroundings(chapter, *patch);
}

TEST(FillSelection, RefusesBadSelections) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const model::Chapter chapter = striped(400, 400);
    const model::SelectionMask block = block_mask(20, 20, 5, 5, 15, 15);
    const model::SelectionMask empty = *clipping::empty_mask(20, 20);
    // Clearing the bit storage leaves a mask whose data no longer matches its declared size.
    model::SelectionMask short_bits = block;
    short_bits.bits.clear();
    struct Case {
        const model::SelectionMask* mask;
        geometry::Rect placement;
        const char* message;
    };
    // The cases refuse a NaN x, a zero width and a negative height as placements. An empty mask
    // and truncated bits each give their own message.
    const Case cases[] = {
        {&block, {nan, 0.0f, 40.0f, 40.0f}, "Invalid selection placement"},
        {&block, {0.0f, 0.0f, 0.0f, 40.0f}, "Invalid selection placement"},
        {&block, {0.0f, 0.0f, 40.0f, -1.0f}, "Invalid selection placement"},
        {&empty, {0.0f, 0.0f, 40.0f, 40.0f}, "No selected pixels"},
        {&short_bits, {0.0f, 0.0f, 40.0f, 40.0f}, "Invalid selection data"},
        // The block maps to x 510..530; grown by 96 it still starts at 414, beyond the 400-pixel chapter.
        {&block, {500.0f, 0.0f, 40.0f, 40.0f}, "Selection is outside the canvas"},
    };
    for (const Case& c : cases) {
        const auto patch = healing::fill_selection(chapter, no_images, *c.mask, c.placement);
        ASSERT_FALSE(patch) << c.message;
        EXPECT_EQ(patch.error().message(), c.message);
    }
    // The block maps to 1000..5000 on both axes: 904..3000 squared is over 4,000,000 pixels.
    const auto large =
        healing::fill_selection(chapter_of(3'000, 3'000), no_images, block, {-1'000.0f, -1'000.0f, 8'000.0f, 8'000.0f});
    ASSERT_FALSE(large);
    EXPECT_EQ(large.error().message(), "Fill a smaller selection at a time");
}

TEST(MotionBlur, SpreadsABrightPixelAlongTheAngleOnly) {
    model::Chapter chapter = chapter_of(400, 400);
    // A black chapter with one white pixel at (200, 200). The stroke centre 200.5 is that pixel's
    // centre, and the brush size is 30.
    chapter.layers = {shape(2, 0.0f, 0.0f, 400.0f, 400.0f, {0, 0, 0, 255}),
                      shape(3, 200.0f, 200.0f, 1.0f, 1.0f, {255, 255, 255, 255})};
    const std::vector<model::Point> points{{200.5f, 200.5f}};
    struct Case {
        float angle;
        float distance;
        int samples;  // clamp(ceil(distance), 4, 32)
    };
    // Distance 2.3 rounds up to 3 and is raised to 4 samples; distance 100 is capped at 32.
    const Case cases[] = {{0.0f, 10.0f, 10}, {90.0f, 10.0f, 10}, {0.0f, 2.3f, 4}, {90.0f, 100.0f, 32}};
    for (const Case& c : cases) {
        const auto patch = healing::motion_blur_stroke(chapter, no_images, points, 30.0f, c.distance, c.angle);
        ASSERT_TRUE(patch) << patch.error().message();
        // 0.017453292 is pi / 180, which converts degrees to radians.
        const float cosine = std::cos(c.angle * 0.017453292f);
        const float sine = std::sin(c.angle * 0.017453292f);
        std::uint32_t lit = 0;
        for (std::uint32_t y = 0; y < patch->image.height; ++y) {
            for (std::uint32_t x = 0; x < patch->image.width; ++x) {
                const model::Rgba pixel = patch->image.at(x, y);
                if (pixel.a == 0) continue;
                EXPECT_EQ(pixel.a, 255);
                // Samples spread over the distance, centred on the pixel; count those landing on the bright one.
                int hits = 0;
                for (int j = 0; j < c.samples; ++j) {
                    // Sample offsets run evenly from -distance / 2 to +distance / 2. For distance
                    // 10 with 10 samples, j = 0 gives -5 and j = 9 gives +5.
                    const float g = (static_cast<float>(j) / static_cast<float>(c.samples - 1) - 0.5f) * c.distance;
                    // Sample positions are in chapter coordinates (patch offset added) and rounded
                    // to a whole pixel before comparing with (200, 200).
                    const float sx = std::round(cosine * g + static_cast<float>(x + patch->x));
                    const float sy = std::round(sine * g + static_cast<float>(y + patch->y));
                    hits += sx == 200.0f && sy == 200.0f ? 1 : 0;
                }
                // Every other sample sees black, so the grey level is 255 * hits / samples,
                // rounded. For example, 1 hit in 10 samples gives 26.
                const auto expected = static_cast<std::uint8_t>(
                    std::round(255.0f * static_cast<float>(hits) / static_cast<float>(c.samples)));
                ASSERT_EQ(pixel, (model::Rgba{expected, expected, expected, 255})) << x << ", " << y;
                lit += hits > 0 ? 1 : 0;
                // Only the bright pixel's own row (angle 0) or column (angle 90) lights up.
                if (hits > 0) {
                    EXPECT_EQ(c.angle == 0.0f ? y + patch->y : x + patch->x, 200u);
                }
            }
        }
        EXPECT_GT(lit, 0u) << c.distance;
    }
}

// Settings are checked before rendering: distances 0.5 and 129, a NaN angle and an infinite
// distance all report "Invalid motion blur". Valid settings then fail with a different message,
// from the render.
TEST(MotionBlur, RefusesBadSettingsBeforeRendering) {
    // A chapter whose render would fail: an image layer without bytes.
    model::Chapter chapter = chapter_of(200, 200);
    model::Layer image = shape(2, 0.0f, 0.0f, 50.0f, 50.0f, {});
    // An image layer with id 9, empty bytes and a null pointer, which the render cannot draw.
    image.kind = model::Image{9, {}, nullptr, std::nullopt};
    chapter.layers = {image};
    const std::vector<model::Point> points{{20.0f, 20.0f}};
    for (const auto& [distance, angle] :
         std::vector<std::pair<float, float>>{{0.5f, 0.0f},
                                              {129.0f, 0.0f},
                                              {10.0f, std::numeric_limits<float>::quiet_NaN()},
                                              {std::numeric_limits<float>::infinity(), 0.0f}}) {
        EXPECT_EQ(healing::motion_blur_stroke(chapter, no_images, points, 10.0f, distance, angle).error().message(),
                  "Invalid motion blur");
    }
    const auto render_error = healing::motion_blur_stroke(chapter, no_images, points, 10.0f, 10.0f, 0.0f);
    ASSERT_FALSE(render_error);
    EXPECT_NE(render_error.error().message(), "Invalid motion blur");
}

}  // namespace
