/*
 * Tests glass_panel_shape, which checks a panel rectangle and derives a fill colour, a rounded
 * corner radius and an optional blur from the strength, and add_glass_shapes, which emits them
 * into an ImGui draw list: a blur callback whose data lives in a GlassArena, a render-state reset,
 * then the tint and hairline. The arena entries must outlive the frame's draw data, and
 * clear_glass_arena empties them afterwards. The last test checks that the surface style kept in
 * UI memory holds the same renderer handle.
 */
#include "app/glass/glass_shape.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "app/appearance/surface_style.hpp"
#include "app/imgui_harness.hpp"

namespace {

using app::glass::glass_panel_shape;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Zero or negative width or height and any NaN or infinite edge give no shapes; a huge but finite
// rectangle still gets shapes with a blur.
TEST(GlassPanelShape, EmptyOrNonFiniteRectanglesHaveNoShapes) {
    const auto renderer = app::glass::make_glass_renderer();
    const ImRect rects[] = {
        {10, 10, 10, 50},  {10, 10, 50, 10},  {50, 10, 10, 50},   {0, 0, 0, 0},
        {nan, 10, 50, 50}, {10, 10, 50, nan}, {-inf, 10, 50, 50}, {10, 10, inf, 50},
    };
    for (const ImRect& rect : rects) {
        EXPECT_FALSE(glass_panel_shape(renderer, rect, 9.0f, app::appearance::glass_tint(), 0.65f));
    }
    const auto huge =
        glass_panel_shape(renderer, {-1e30f, -1e30f, 1e30f, 1e30f}, 9.0f, app::appearance::glass_tint(), 0.65f);
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->blur);
}

TEST(GlassPanelShape, StrengthDecidesTheBlurAndTheRadiusIsRoundedForTheFill) {
    const auto renderer = app::glass::make_glass_renderer();
    struct Case {
        float strength;
        std::optional<float> blur_strength;
    };
    // Strength above 1 is clamped to 1, zero or negative turns the blur off, and any non-finite
    // value falls back to 0.5.
    const Case cases[] = {
        {0.65f, 0.65f},        {1.0f, 1.0f}, {3.0f, 1.0f}, {0.0f, std::nullopt},
        {-0.2f, std::nullopt}, {nan, 0.5f},  {inf, 0.5f},  {-inf, 0.5f},
    };
    for (const Case& c : cases) {
        const auto shapes = glass_panel_shape(renderer, {10, 10, 210, 110}, 9.4f, {1, 2, 3, 4}, c.strength);
        ASSERT_TRUE(shapes);
        EXPECT_EQ(shapes->fill, (app::appearance::Color{1, 2, 3, 4}));
        // 9.4 rounds to 9 for the fill, while the blur keeps 9.4.
        EXPECT_EQ(shapes->corner_radius, 9.0f);
        ASSERT_EQ(shapes->blur.has_value(), c.blur_strength.has_value()) << c.strength;
        if (shapes->blur) {
            EXPECT_EQ(shapes->blur->strength, *c.blur_strength);
            EXPECT_EQ(shapes->blur->radius, 9.4f) << "the blur keeps the radius as given";
            EXPECT_EQ(shapes->blur->renderer, renderer);
        }
    }
    // Fill radii are rounded and kept within 0..255: 300 gives 255, 9.5 rounds up to 10, and a
    // negative radius or NaN gives 0.
    const std::pair<float, float> radii[] = {{300.0f, 255.0f}, {9.5f, 10.0f}, {-4.0f, 0.0f}, {nan, 0.0f}};
    for (const auto& [radius, corner] : radii) {
        EXPECT_EQ(glass_panel_shape(renderer, {0, 0, 10, 10}, radius, {}, 0.5f)->corner_radius, corner) << radius;
    }
}

TEST(GlassPanelShape, PaintsTheBlurCallbackThenTheTintAndTheHairline) {
    test_support::ImGuiHarness harness;
    app::glass::GlassArena arena;
    const auto renderer = app::glass::make_glass_renderer();
    harness.run_frame([&] {
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        // Count before adding: the blur callback is expected at index commands - 1 and the
        // render-state reset right after it.
        const int commands = list.CmdBuffer.Size;
        const auto shapes =
            glass_panel_shape(renderer, {100, 80, 300, 220}, 12.0f, app::appearance::glass_tint(), 0.65f);
        app::glass::add_glass_shapes(list, *shapes, arena);
        ASSERT_EQ(arena.entries.size(), 1u);
        EXPECT_EQ(arena.entries.front().surface.Min.x, 100.0f);
        // The entry records the surface and the harness's 1280 x 760 screen, which the callback
        // needs to plan its pixels.
        EXPECT_EQ(arena.entries.front().screen_width, 1280);
        EXPECT_EQ(arena.entries.front().screen_height, 760);
        const ImDrawCmd& blur = list.CmdBuffer[commands - 1];
        EXPECT_EQ(blur.UserCallback, &app::glass::glass_draw_callback);
        EXPECT_EQ(blur.UserCallbackData, &arena.entries.front());
        EXPECT_EQ(list.CmdBuffer[commands].UserCallback, ImDrawCallback_ResetRenderState);
        bool tint = false;
        bool hairline = false;
        for (const ImDrawVert& vertex : list.VtxBuffer) {
            // Tint and hairline are found by vertex colour: the glass tint (34, 39, 49, 178) and
            // white at alpha 26.
            tint = tint || vertex.col == IM_COL32(34, 39, 49, 178);
            hairline = hairline || vertex.col == IM_COL32(255, 255, 255, 26);
        }
        EXPECT_TRUE(tint);
        EXPECT_TRUE(hairline);

        const auto solid = glass_panel_shape(renderer, {100, 80, 300, 220}, 12.0f, app::appearance::glass_tint(), 0.0f);
        // With strength 0 no callback or reset is added, so neither the command count nor the
        // arena grows.
        const int before = list.CmdBuffer.Size;
        app::glass::add_glass_shapes(list, *solid, arena);
        EXPECT_EQ(arena.entries.size(), 1u) << "no blur, no callback";
        EXPECT_EQ(list.CmdBuffer.Size, before);
    });
    // Cleared only after the frame, once no draw command refers to the entries.
    app::glass::clear_glass_arena(arena);
    EXPECT_TRUE(arena.entries.empty());
}

// No style until one is set; the stored style then hands back the very renderer handle it was
// given, not a new renderer.
TEST(SurfaceStyle, IsFoundOnlyOnceStoredAndSharesTheRenderer) {
    app::ui_memory::UiMemory memory;
    EXPECT_FALSE(app::appearance::surface_style(memory));
    const auto renderer = app::glass::make_glass_renderer();
    app::appearance::set_surface_style(memory, {renderer, 0.3f, false});
    const auto style = app::appearance::surface_style(memory);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->renderer, renderer);
    EXPECT_EQ(renderer.use_count(), 3);
    EXPECT_EQ(style->strength, 0.3f);
    EXPECT_FALSE(style->glass_enabled);
}

}  // namespace
