/*
 * Table-driven tests of phone_layout and fit_preview_scale, which work out the size and place of
 * the bubble preview. The phone_layout tests vary one input at a time. They check the page width,
 * the scale, the bubble rectangle, the flag for a bubble outside the chapter, and the content
 * height. The fit_preview_scale cases cover a bubble that fits, one too wide and one too tall.
 */
#include "app/bubble_presets_ui/preview_geometry.hpp"

#include <gtest/gtest.h>

namespace {

using app::bubble_presets_ui::fit_preview_scale;
using app::bubble_presets_ui::phone_layout;

// In every row, scale equals page width over chapter width: 360 / 1600 = 0.225, 360 / 800 = 0.45,
// 184 / 800 = 0.23 and 40 / 800 = 0.05. A zero width gives 360 / 1 = 360.
TEST(PhoneLayout, PageWidthAndScaleFollowTheChapterWidth) {
    const geometry::Rect bounds{10.0f, 0.0f, 300.0f, 120.0f};
    const struct {
        float inner_width;
        std::uint32_t chapter_width;
        float page_width;
        float scale;
    } cases[] = {
        {500.0f, 1600, 360.0f, 0.225f},
        {500.0f, 800, 360.0f, 0.45f},
        {200.0f, 800, 184.0f, 0.23f},
        {30.0f, 800, 40.0f, 0.05f},
        {500.0f, 0, 360.0f, 360.0f},  // a zero width counts as one pixel
    };
    for (const auto& c : cases) {
        // Only the inner width and the chapter width change between rows; the other arguments and
        // the bounds stay fixed.
        const auto layout = phone_layout({c.inner_width, 400.0f}, c.chapter_width, 0.0f, 320.0f, bounds);
        EXPECT_FLOAT_EQ(layout.page_width, c.page_width) << c.inner_width << " " << c.chapter_width;
        EXPECT_FLOAT_EQ(layout.scale, c.scale) << c.inner_width << " " << c.chapter_width;
    }
}

TEST(PhoneLayout, AHalfAsWideChapterDrawsTheBubbleTwiceAsLarge) {
    const geometry::Rect bounds{-4.0f, 2.0f, 300.0f, 120.0f};
    const auto wide = phone_layout({500.0f, 300.0f}, 1600, 0.0f, 292.0f, bounds);
    const auto narrow = phone_layout({500.0f, 300.0f}, 800, 0.0f, 292.0f, bounds);
    // Halving the chapter width doubles the scale from 0.225 to 0.45, so both sides of the bubble
    // rectangle double.
    EXPECT_FLOAT_EQ(narrow.bubble.GetWidth(), 2.0f * wide.bubble.GetWidth());
    EXPECT_FLOAT_EQ(narrow.bubble.GetHeight(), 2.0f * wide.bubble.GetHeight());
    EXPECT_FLOAT_EQ(wide.bubble.Min.y, 24.0f);
    // Centred across the chapter: L = (1600 - 292) / 2 - 4.
    EXPECT_FLOAT_EQ(wide.bubble.Min.x, 0.225f * 650.0f);
    EXPECT_FALSE(wide.outside_chapter);
}

// A bubble lies outside when its bounds are wider than the chapter or start left of zero. A width
// exactly equal to the chapter's still counts as inside.
TEST(PhoneLayout, ABubbleWiderThanTheChapterLiesOutsideIt) {
    const struct {
        std::uint32_t chapter_width;
        float bounds_x;
        float bounds_width;
        bool outside;
    } cases[] = {
        {1600, 0.0f, 400.0f, false},
        {400, 0.0f, 400.0f, false},   // exactly as wide
        {300, 0.0f, 400.0f, true},
        {400, -10.0f, 400.0f, true},  // the pointer reaches past the left side
    };
    for (const auto& c : cases) {
        const geometry::Rect bounds{c.bounds_x, 0.0f, c.bounds_width, 100.0f};
        const auto layout = phone_layout({500.0f, 300.0f}, c.chapter_width, 0.0f, 400.0f, bounds);
        EXPECT_EQ(layout.outside_chapter, c.outside) << c.chapter_width << " " << c.bounds_x;
    }
}

TEST(PhoneLayout, ATallBubbleMakesThePageScroll) {
    const geometry::Rect bounds{0.0f, 0.0f, 400.0f, 4000.0f};
    const auto layout = phone_layout({500.0f, 300.0f}, 800, 0.0f, 400.0f, bounds);
    // A 4000-pixel-tall bubble at scale 0.45 gives 1800 points, plus 48, for 1848.
    EXPECT_FLOAT_EQ(layout.content_height, 0.45f * 4000.0f + 48.0f);
    const auto short_page = phone_layout({500.0f, 300.0f}, 800, 0.0f, 400.0f, {0.0f, 0.0f, 400.0f, 100.0f});
    // A 100-pixel bubble would give only 0.45 × 100 + 48 = 93, so the content height stays at the
    // inner height of 300.
    EXPECT_FLOAT_EQ(short_page.content_height, 300.0f);
}

TEST(FitPreviewScale, ShrinksToFitButNeverEnlarges) {
    const struct {
        ImVec2 inner;
        geometry::Rect bounds;
        float scale;
    } cases[] = {
        {{524.0f, 324.0f}, {0.0f, 0.0f, 200.0f, 100.0f}, 1.0f},   // small bubble: one point per pixel
        {{224.0f, 324.0f}, {0.0f, 0.0f, 400.0f, 100.0f}, 0.5f},   // too wide
        {{524.0f, 124.0f}, {0.0f, 0.0f, 200.0f, 400.0f}, 0.25f},  // too tall
    };
    // The scale never goes above 1. In the too-wide and too-tall cases it drops to 0.5 and 0.25.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(fit_preview_scale(c.inner, c.bounds), c.scale);
}

}  // namespace
