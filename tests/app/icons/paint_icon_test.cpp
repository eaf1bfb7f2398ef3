/*
 * Tests how icons reach the screen. icon_grid fits a square 24-unit grid, centred, into a
 * rectangle, and grid_to_screen maps grid points through it. paint_icon must draw strokes whose
 * pixel width doesn't grow with size, and nothing at all when the colour is fully transparent.
 * icon_button must be square, show its selection and click, or look muted and never click when
 * disabled. The painting tests run inside WidgetTest frames and inspect the window's draw-list
 * vertices or the painted colours.
 */
#include "app/icons/paint_icon.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/icons/icon_button.hpp"
#include "app/motion/widget_fixture.hpp"

namespace {

using app::icons::GridPoint;
using app::icons::Icon;
using app::motion::MotionContext;
using app::motion::Response;
using test_support::WidgetTest;

TEST(IconGrid, TheGridSquareIsCentredInTheRectangle) {
    struct Case {
        ImRect rect;
        GridPoint point;
        ImVec2 expected;
    };
    // The unit is the shorter side over 24. For 48 x 24 the unit is 1 with 12 spare pixels on each
    // side, so (24, 24) lands at x 36. For 12 x 36 the unit is 0.5 with 12 spare pixels above, so
    // (24, 12) lands at (22, 18).
    const Case cases[] = {
        {{0, 0, 24, 24}, {3, 21}, {3, 21}},
        {{0, 0, 48, 24}, {0, 0}, {12, 0}},  // wide: centred horizontally
        {{0, 0, 48, 24}, {24, 24}, {36, 24}},
        {{10, 0, 22, 36}, {0, 0}, {10, 12}},  // tall: centred vertically, unit 0.5
        {{10, 0, 22, 36}, {24, 12}, {22, 18}},
        {{5, 5, 5, 5}, {17, 3}, {5, 5}},  // 0 x 0: every point on the centre
    };
    for (const Case& c : cases) {
        const ImVec2 at = app::icons::grid_to_screen(app::icons::icon_grid(c.rect), c.point);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(app::icons::icon_grid(ImRect(0, 0, 48, nan)).unit, 2.0f) << "an unknown height uses the width";
}

class PaintIconTest : public WidgetTest {};

TEST_F(PaintIconTest, TheStrokeKeepsItsWidthAtEverySizeAndTransparentDrawsNothing) {
    // Previous is two 45-degree strokes from x 15 to 9 and back: without
    // anti-aliasing each is a quad reaching 0.85 x cos 45 beyond its ends.
    for (const float size : {12.0f, 96.0f}) {
        frame([&](MotionContext&) {
            ImDrawList& list = *ImGui::GetWindowDrawList();
            // Turning anti-aliasing off stops fringe vertices from widening the span, so only the
            // stroke quads count.
            list.Flags &= ~ImDrawListFlags_AntiAliasedLines;
            const int before = list.VtxBuffer.Size;
            app::icons::paint_icon(list, ImRect(100, 100, 100 + size, 100 + size), Icon::Previous,
                                   {233, 234, 236, 255});
            float left = 1e9f;
            float right = -1e9f;
            for (int i = before; i < list.VtxBuffer.Size; ++i) {
                left = std::min(left, list.VtxBuffer[i].pos.x);
                right = std::max(right, list.VtxBuffer[i].pos.x);
            }
            // The span is the icon's 6 grid units scaled to the size, plus 2 × 0.85 × cos 45 ≈
            // 1.2. Getting the same 1.2 at 12 and at 96 shows that the stroke width stays fixed in
            // pixels.
            EXPECT_NEAR((right - left) - 6.0f * size / 24.0f, 1.7f * std::sqrt(0.5f), 0.01f) << size;
        });
    }
    frame([](MotionContext&) {
        ImDrawList& list = *ImGui::GetWindowDrawList();
        const int before = list.VtxBuffer.Size;
        for (std::uint8_t value = 0; value < app::icons::icon_count; ++value) {
            // Alpha 0 for every icon must add no vertices.
            app::icons::paint_icon(list, ImRect(0, 0, 30, 30), static_cast<Icon>(value), {0, 0, 0, 0});
        }
        EXPECT_EQ(list.VtxBuffer.Size, before);
    });
}

class IconButtonTest : public WidgetTest {};

TEST_F(IconButtonTest, ASquareButtonThatShowsItsSelectionAndClicks) {
    Response response;
    bool clicked = false;
    const auto ui = [&](MotionContext& context) {
        response = app::icons::icon_button(context, Icon::Brush, true, "Brush", 30.0f);
        // Response is replaced every frame, so a click reported on any one frame is kept.
        clicked = clicked || response.clicked;
    };
    harness.move_pointer({300.0f, 250.0f});
    frame(ui);
    EXPECT_EQ(response.rect.GetWidth(), 30.0f);
    EXPECT_EQ(response.rect.GetHeight(), 30.0f);
    // The pointer starts away from the button, so these colours come from the selection alone, not
    // from hovering.
    EXPECT_TRUE(painted(IM_COL32(49, 69, 91, 255))) << "the selection fill without hovering";
    EXPECT_TRUE(painted(IM_COL32(122, 184, 245, 255))) << "the accent icon";

    harness.move_pointer(response.rect.GetCenter());
    frame(ui);
    harness.press_button();
    frame(ui);
    harness.release_button();
    frame(ui);
    EXPECT_TRUE(clicked);
}

TEST_F(IconButtonTest, ADisabledButtonShowsTheMutedIconAndNeverClicks) {
    // Motion is turned off so the disabled button has nothing to animate; the end of the test
    // expects no repaint requests.
    app::motion::set_motion_level(memory, app::motion::MotionLevel::Off);
    Response response;
    bool clicked = false;
    const auto ui = [&](MotionContext& context) {
        ImGui::BeginDisabled();
        response = app::icons::icon_button(context, Icon::Undo, false, "Undo", 30.0f);
        ImGui::EndDisabled();
        clicked = clicked || response.clicked;
    };
    harness.move_pointer({23.0f, 23.0f});
    frame(ui);
    harness.press_button();
    frame(ui);
    harness.release_button();
    frame(ui);
    EXPECT_FALSE(clicked);
    EXPECT_FALSE(response.hovered);
    EXPECT_TRUE(painted(IM_COL32(157, 163, 173, 115)));
    // A disabled button must not report hover or paint the hover fill, even with the pointer on
    // it.
    EXPECT_FALSE(painted(IM_COL32(52, 55, 60, 255))) << "no hover fill";
    EXPECT_TRUE(repaints.empty());
}

}  // namespace
