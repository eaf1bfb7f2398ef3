/*
 * Checks the colour helpers. Straight RGBA bytes are premultiplied into the stored Color,
 * to_imgui_color turns a stored Color back into the straight ImGui colour, and fade_disabled dims
 * a colour for disabled widgets.
 */
#include "app/appearance/color.hpp"

#include <gtest/gtest.h>

#include "app/appearance/surface_style.hpp"
#include "app/glass/glass_shape.hpp"

namespace {

using app::appearance::Color;

TEST(LookColor, GlassColoursArePremultipliedInLinearLight) {
    EXPECT_EQ(app::appearance::premultiply(34, 39, 49, 178), app::appearance::glass_tint());
    // Premultiplying 34, 39, 49 at alpha 178 gives 27, 32, 40, with the alpha kept.
    EXPECT_EQ(app::appearance::glass_tint(), (Color{27, 32, 40, 178}));
    EXPECT_EQ(app::appearance::premultiply(255, 255, 255, 26), app::glass::glass_hairline);
    // At full alpha premultiplying leaves the bytes as they are.
    EXPECT_EQ(app::appearance::premultiply(52, 55, 60, 255), (Color{52, 55, 60, 255}));
}

TEST(LookColor, ImGuiGetsTheStraightColourBack) {
    EXPECT_EQ(app::appearance::to_imgui_color(app::appearance::glass_tint()), IM_COL32(34, 39, 49, 178));
    EXPECT_EQ(app::appearance::to_imgui_color(app::glass::glass_hairline), IM_COL32(255, 255, 255, 26));
    EXPECT_EQ(app::appearance::to_imgui_color({52, 55, 60, 255}), IM_COL32(52, 55, 60, 255));
    // A fully transparent colour comes back as all zeros.
    EXPECT_EQ(app::appearance::to_imgui_color({0, 0, 0, 0}), IM_COL32(0, 0, 0, 0));
    EXPECT_EQ(app::appearance::to_imgui_color(app::appearance::premultiply(157, 163, 173, 115)),
              IM_COL32(157, 163, 173, 115));
}

TEST(LookColor, DisabledColoursFadeHalfWayTowardsTheDisabledGrey) {
    // Each channel moves half way to 27 and halves round up: (52 + 27) / 2 = 39.5 gives 40, 55
    // gives 41, and 60 gives 43.5, which becomes 44.
    EXPECT_EQ(app::appearance::fade_disabled({52, 55, 60, 255}), (Color{40, 41, 44, 255}));
    EXPECT_EQ(app::appearance::fade_disabled({27, 27, 27, 255}), (Color{27, 27, 27, 255}));
    EXPECT_EQ(app::appearance::fade_disabled({0, 0, 0, 0}), (Color{0, 0, 0, 0}));
}

}  // namespace
