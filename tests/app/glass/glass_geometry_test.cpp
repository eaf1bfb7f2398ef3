/*
 * Checks the pure geometry behind the glass blur: glass_work_size shrinks a pixel region to a
 * quarter-size work texture, and plan_glass_paint turns a surface and clip rectangle in points, a
 * pixels-per-point scale and the framebuffer size into bottom-up pixel rectangles for the panel,
 * the sample area and the scissor, plus the sample's work size. Each test traces exact numbers
 * through one of them, including the inputs for which no plan or work size comes back.
 */
#include "app/glass/glass_geometry.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using app::glass::glass_work_size;
using app::glass::PaintInfo;
using app::glass::PixelRect;
using app::glass::plan_glass_paint;
using app::glass::WorkSize;

// Work sizes are the quarter rounded up, at least 1: 401 x 7 gives 100.25 x 1.75, so 101 x 2, and
// even 0 x 0 gives 1 x 1; 1024 wide still passes while 1025 does not.
TEST(GlassWorkSize, AQuarterOfTheRegionWithinTheLimits) {
    struct Case {
        int width;
        int height;
        std::optional<WorkSize> work;
    };
    const Case cases[] = {
        {4100, 100, std::nullopt},                                          // 1025 x 25: wider than 1024
        {4096, 256, WorkSize{1024, 64}}, {2048, 2048, WorkSize{512, 512}},  // exactly 262,144 texels
        {2052, 2048, std::nullopt},                                         // 513 x 512
        {1, 1, WorkSize{1, 1}},          {0, 0, WorkSize{1, 1}},           {401, 7, WorkSize{101, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(glass_work_size(c.width, c.height), c.work) << c.width << " x " << c.height;
}

TEST(GlassPlan, PixelsCountFromTheBottomAndFollowThePixelsPerPoint) {
    // At 2 pixels per point the surface 100..300 x 80..220 becomes 200..600 x 160..440 pixels;
    // rows count from the bottom of the 800-pixel framebuffer, so the panel starts at y 800 - 440
    // = 360.
    const PaintInfo info{{100, 80, 300, 220}, {0, 0, 640, 400}, 2.0f, 1280, 800};
    const auto plan = plan_glass_paint(info);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->panel, (PixelRect{200, 800 - 440, 400, 280}));
    // The sample grows by 48 pixels, 24 points at this scale, on every side, to 496 x 376, and the
    // work size is its quarter rounded up, 124 x 94.
    EXPECT_EQ(plan->sample, (PixelRect{152, 800 - 488, 496, 376}));
    EXPECT_EQ(plan->scissor, plan->panel);
    EXPECT_EQ(plan->work, (WorkSize{124, 94}));
}

TEST(GlassPlan, APartlyHiddenSurfaceIsScissoredToItsVisiblePart) {
    const PaintInfo info{{-50, 300, 150, 460}, {0, 0, 100, 400}, 1.0f, 640, 400};
    const auto plan = plan_glass_paint(info);
    ASSERT_TRUE(plan);
    // Surface -50..150 x 300..460 meets the clip 0..100 x 0..400 in 0..100 x 300..400, which from
    // the bottom of a 400-pixel screen is y 0, height 100.
    EXPECT_EQ(plan->scissor, (PixelRect{0, 0, 100, 100}));
    // The panel is only cut to the screen, not to the clip, so it keeps its visible width of 150.
    EXPECT_EQ(plan->panel, (PixelRect{0, 0, 150, 100}));
    // The sample is the surface grown by 24 pixels, -74..174 x 276..484, cut to the screen: 174 x
    // 124.
    EXPECT_EQ(plan->sample, (PixelRect{0, 0, 174, 124}));

    const auto huge = plan_glass_paint({{-1e30f, -1e30f, 1e30f, 1e30f}, {0, 0, 640, 400}, 1.0f, 640, 400});
    ASSERT_TRUE(huge) << "a huge surface samples the whole screen";
    EXPECT_EQ(huge->sample, (PixelRect{0, 0, 640, 400}));
    EXPECT_EQ(huge->work, (WorkSize{160, 100}));
}

TEST(GlassPlan, NothingIsDrawnWithoutAVisiblePartOrAUsableScale) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One reason each: no overlap with the clip, off the screen, a zero, NaN or infinite scale, a
    // 0.2-point width, a NaN edge, and a sample 4148 pixels wide whose quarter, 1037, is too wide.
    const PaintInfo cases[] = {
        {{100, 80, 300, 220}, {400, 0, 640, 400}, 1.0f, 640, 400},  // clipped away
        {{700, 80, 900, 220}, {0, 0, 1000, 400}, 1.0f, 640, 400},   // off the screen
        {{100, 80, 300, 220}, {0, 0, 640, 400}, 0.0f, 640, 400},
        {{100, 80, 300, 220}, {0, 0, 640, 400}, nan, 640, 400},
        {{100, 80, 300, 220}, {0, 0, 640, 400}, inf, 640, 400},
        {{100, 80, 100.2f, 220}, {0, 0, 640, 400}, 1.0f, 640, 400},  // rounds to no pixels
        {{nan, 80, 300, 220}, {0, 0, 640, 400}, 1.0f, 640, 400},
        {{100, 80, 4200, 220}, {0, 0, 8000, 400}, 1.0f, 8000, 400},  // 1037 work texels wide
    };
    for (const PaintInfo& info : cases) EXPECT_FALSE(plan_glass_paint(info)) << info.surface.Min.x;
}

}  // namespace
