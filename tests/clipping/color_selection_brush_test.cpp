/*
 * Tests brush rasterisation into selection masks and the brush-then-grow selection built on it.
 * rasterise_brush_strokes turns a list of points and x/y radii into a bit mask of the pixels whose
 * centres lie inside the swept ellipse. It enforces limits on point count, radius, image size and
 * total box area. brush_select_grow takes such a stroke over an RGBA image, keeps either the
 * opaque or the transparent brushed pixels, and grows from them within a colour tolerance. Each
 * test reads the mask row-major through the two local helpers.
 */
#include "clipping/color_selection_brush.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "clipping/mask_sampling.hpp"

namespace {

using compositor::RgbaBitmap;

// Counts every set bit in the mask's words, so it equals the number of selected pixels only while
// bits past width * height stay clear.
std::uint64_t brush_selected_count(const model::SelectionMask& mask) {
    std::uint64_t count = 0;
    for (const std::uint64_t word : mask.bits) count += static_cast<std::uint64_t>(__builtin_popcountll(word));
    return count;
}

// Widening y to 64 bits before multiplying keeps y * width from wrapping on large masks; bits are
// stored row-major.
bool brush_selected(const model::SelectionMask& mask, std::uint32_t x, std::uint32_t y) {
    return clipping::mask_bit(mask, std::uint64_t{y} * mask.width + x);
}

TEST(RasteriseBrushStrokes, TinyBrushStillMarksThePixelUnderThePoint) {
    const std::vector<model::Point> points{{10.25f, 10.25f}};
    // No pixel centre lies within 0.2 of (10.25, 10.25): the nearest, (10.5, 10.5), is 0.25 away
    // on each axis. The single mark therefore shows that the pixel holding the point is selected
    // even when the ellipse misses every centre.
    const auto mask = clipping::rasterise_brush_strokes(20, 20, points, 0.2f, 0.2f);
    ASSERT_TRUE(mask);
    EXPECT_EQ(brush_selected_count(*mask), 1u);
    EXPECT_TRUE(brush_selected(*mask, 10, 10));
}

TEST(RasteriseBrushStrokes, SelectsPixelCentresInsideTheEllipticalCapsule) {
    // A horizontal stroke from (5, 10) to (15, 10) with radii 3 along x and 1.5 along y.
    const std::vector<model::Point> points{{5.0f, 10.0f}, {15.0f, 10.0f}};
    const auto mask = clipping::rasterise_brush_strokes(30, 20, points, 3.0f, 1.5f);
    ASSERT_TRUE(mask);
    for (std::uint32_t y = 0; y < 20; ++y) {
        for (std::uint32_t x = 0; x < 30; ++x) {
            // Pixels are judged at their centres, (x + 0.5, y + 0.5).
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            // Distance in brush units from the segment.
            const float nearest = std::clamp(cx, 5.0f, 15.0f);
            const float ux = (cx - nearest) / 3.0f;
            const float uy = (cy - 10.0f) / 1.5f;
            // Dividing each axis by its radius turns the ellipse into a unit circle, so a centre
            // is inside when ux² + uy² <= 1. For example, (2.5, 10.5) gives ux = -2.5 / 3 and uy =
            // 0.5 / 1.5, a sum of about 0.81, so it is selected.
            EXPECT_EQ(brush_selected(*mask, x, y), ux * ux + uy * uy <= 1.0f) << x << ", " << y;
        }
    }
}

TEST(RasteriseBrushStrokes, RadiusIsCappedAt16384) {
    const std::vector<model::Point> points{{-16'000.0f, 0.5f}};
    // A radius of 100,000 is cut to 16,384 on both axes, so from x = -16,000 the brush reaches
    // only x = 384 on the one-row image.
    const auto mask = clipping::rasterise_brush_strokes(400, 1, points, 100'000.0f, 100'000.0f);
    ASSERT_TRUE(mask);
    // Centres up to 384 pixels right of the left edge are within 16,384 of the point.
    EXPECT_TRUE(brush_selected(*mask, 383, 0));
    // Centre 384.5 is 16,384.5 from the point, half a pixel beyond the cap, while centre 383.5 at
    // 16,383.5 is inside.
    EXPECT_FALSE(brush_selected(*mask, 384, 0));
}

TEST(RasteriseBrushStrokes, RefusesBadStrokes) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<model::Point> one{{5.0f, 5.0f}};
    // 2,001 points is one over the accepted maximum; the last check below shows that 2,000 passes.
    const std::vector<model::Point> too_many(2'001, model::Point{5.0f, 5.0f});
    const std::vector<model::Point> not_finite{{5.0f, 5.0f}, {nan, 5.0f}};
    // Both points lie left of and above the image, so with radius 2 the stroke touches no pixel
    // and gets its own message rather than an empty mask.
    const std::vector<model::Point> outside{{-50.0f, -50.0f}, {-40.0f, -60.0f}};
    struct Case {
        std::uint32_t width;
        const std::vector<model::Point>* points;
        float radius;
        const char* message;
    };
    // A radius of zero, NaN or infinity is refused just like a non-finite point. The last case
    // keeps a valid brush, so only the width of 16,385 can cause its error.
    const Case cases[] = {
        {10, &too_many, 2.0f, "Invalid selection brush"},
        {10, &not_finite, 2.0f, "Invalid selection brush"},
        {10, &one, 0.0f, "Invalid selection brush"},
        {10, &one, nan, "Invalid selection brush"},
        {10, &one, std::numeric_limits<float>::infinity(), "Invalid selection brush"},
        {10, &outside, 2.0f, "Brush inside the image"},
        {16'385, &one, 2.0f, "Invalid selection dimensions"},
    };
    for (const Case& c : cases) {
        const auto mask = clipping::rasterise_brush_strokes(c.width, 10, *c.points, c.radius, c.radius);
        ASSERT_FALSE(mask) << c.message;
        EXPECT_EQ(mask.error().message(), c.message);
    }
    // An empty point list is refused as well, not treated as an empty stroke.
    EXPECT_EQ(clipping::rasterise_brush_strokes(10, 10, {}, 2.0f, 2.0f).error().message(), "Invalid selection brush");
    const std::vector<model::Point> most(2'000, model::Point{5.0f, 5.0f});
    EXPECT_TRUE(clipping::rasterise_brush_strokes(10, 10, most, 2.0f, 2.0f));
}

TEST(RasteriseBrushStrokes, BoxPixelsAreLimitedTo64MillionInAll) {
    // Every segment's box is the whole 8000 x 4000 image: two segments make exactly 64,000,000.
    const std::vector<model::Point> two{{10.0f, 10.0f}, {20.0f, 10.0f}};
    // Each box holds 8,000 × 4,000 = 32,000,000 pixels. The two-point stroke totals exactly the
    // limit and passes, so the limit is inclusive.
    EXPECT_TRUE(clipping::rasterise_brush_strokes(8'000, 4'000, two, 16'384.0f, 16'384.0f));
    const std::vector<model::Point> three{{10.0f, 10.0f}, {20.0f, 10.0f}, {30.0f, 10.0f}};
    // A third point adds another whole-image box, pushing the total past 64,000,000.
    const auto mask = clipping::rasterise_brush_strokes(8'000, 4'000, three, 16'384.0f, 16'384.0f);
    ASSERT_FALSE(mask);
    EXPECT_EQ(mask.error().message(), "Use a shorter selection stroke or a smaller brush");
}

// An opaque red square of 6 x 6 at (4, 4) on a 14 x 14 transparent image.
RgbaBitmap square_on_transparency() {
    RgbaBitmap image = RgbaBitmap::zeroed(14, 14);
    for (std::uint32_t y = 4; y < 10; ++y) {
        for (std::uint32_t x = 4; x < 10; ++x) image.set(x, y, {200, 30, 30, 255});
    }
    return image;
}

TEST(BrushSelectGrow, OpaqueStrokeDropsAndNeverGrowsIntoTransparency) {
    const RgbaBitmap image = square_on_transparency();
    // A dab over the square's left edge, half on transparency.
    const std::vector<model::Point> points{{4.0f, 7.0f}};
    // Radius 2 around (4, 7) covers pixel centres in columns 2 to 5, half of them transparent. The
    // expected mask is exactly the opaque square, so the transparent brushed pixels are dropped.
    // Growth at tolerance 10 fills the uniform red square but stops where alpha is 0.
    const auto mask = clipping::brush_select_grow(image, points, 2.0f, 2.0f, 10);
    ASSERT_TRUE(mask);
    for (std::uint32_t y = 0; y < 14; ++y) {
        for (std::uint32_t x = 0; x < 14; ++x) {
            EXPECT_EQ(brush_selected(*mask, x, y), image.at(x, y).a != 0) << x << ", " << y;
        }
    }
}

TEST(BrushSelectGrow, TransparentStrokeGrowsOverTransparency) {
    const RgbaBitmap image = square_on_transparency();
    const std::vector<model::Point> points{{1.0f, 1.0f}};
    // At tolerance 0 the result still covers every transparent pixel around the square, because
    // all zeroed pixels are identical; the opaque square stays out.
    const auto mask = clipping::brush_select_grow(image, points, 1.0f, 1.0f, 0);
    ASSERT_TRUE(mask);
    for (std::uint32_t y = 0; y < 14; ++y) {
        for (std::uint32_t x = 0; x < 14; ++x) {
            EXPECT_EQ(brush_selected(*mask, x, y), image.at(x, y).a == 0) << x << ", " << y;
        }
    }
}

TEST(BrushSelectGrow, GrowthComparesWithTheBorderPixelItStartedFrom) {
    // Red rises by 10 a column; from the brushed column 0 only columns within 25 of red 0 join.
    RgbaBitmap image = RgbaBitmap::zeroed(12, 3);
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 12; ++x) image.set(x, y, {static_cast<std::uint8_t>(x * 10), 0, 0, 255});
    }
    // The two points with radius 0.5 sweep column 0 from row 0 to row 2 and nothing else.
    const std::vector<model::Point> points{{0.5f, 0.5f}, {0.5f, 2.5f}};
    const auto mask = clipping::brush_select_grow(image, points, 0.5f, 0.5f, 25);
    ASSERT_TRUE(mask);
    // Reds 0, 10 and 20 are within 25 of red 0, but column 3 (red 30) is not, although it is only
    // 10 from column 2. Each grown pixel is compared with the brushed pixel it started from, not
    // with its neighbour.
    for (std::uint32_t x = 0; x < 12; ++x) EXPECT_EQ(brush_selected(*mask, x, 1), x <= 2) << x;
}

// Opaque and transparent pixels alternate, so every opaque brushed pixel is a seed.
RgbaBitmap checkerboard(std::uint32_t width, std::uint32_t height) {
    RgbaBitmap image = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Starting each row at y % 2 and stepping by 2 makes the pixels with even x + y opaque,
        // which is half of an even-width image.
        for (std::uint32_t x = (y % 2); x < width; x += 2) image.set(x, y, {9, 9, 9, 255});
    }
    return image;
}

TEST(BrushSelectGrow, SeedQueueHoldsAtMostFourMillion) {
    const std::vector<model::Point> everywhere{{1.0f, 1.0f}};
    // 4000 x 2000: exactly 4,000,000 opaque seeds.
    const auto at_limit = clipping::brush_select_grow(checkerboard(4'000, 2'000), everywhere, 16'384.0f, 16'384.0f, 0);
    ASSERT_TRUE(at_limit) << at_limit.error().message();
    EXPECT_EQ(brush_selected_count(*at_limit), 4'000'000u);
    // Two more columns add 2,000 opaque pixels, making 4,002,000 seeds, which is past the limit.
    const auto past = clipping::brush_select_grow(checkerboard(4'002, 2'000), everywhere, 16'384.0f, 16'384.0f, 0);
    ASSERT_FALSE(past);
    EXPECT_EQ(past.error().message(), "Use a smaller selection brush");
}

TEST(BrushSelectGrow, PassesBrushErrorsOn) {
    const std::vector<model::Point> outside{{-50.0f, -50.0f}};
    // Errors from rasterising the stroke come back with the same message that
    // rasterise_brush_strokes gives.
    EXPECT_EQ(clipping::brush_select_grow(square_on_transparency(), outside, 2.0f, 2.0f, 0).error().message(),
              "Brush inside the image");
}

}  // namespace
