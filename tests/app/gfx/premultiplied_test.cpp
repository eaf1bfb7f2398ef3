/*
 * Tests the integer premultiply rule on a one-row bitmap, checks that an empty bitmap is accepted,
 * and checks that a premultiplied image lies between the blend switch and the renderer reset in
 * ImGui's draw commands.
 */
#include "app/gfx/premultiplied.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/gfx/premultiply_alpha.hpp"
#include "app/imgui_harness.hpp"

namespace {

TEST(PremultiplyAlpha, FollowsTheIntegerRule) {
    struct Case {
        model::Rgba straight;
        model::Rgba premultiplied;
    };
    // Worked rounding: 255 * 128 + 127 = 32767, and 32767 / 255 gives 128. Likewise 127 * 1 + 127
    // = 254 gives 0, while 128 * 1 + 127 = 255 gives 1.
    const std::vector<Case> cases{
        {{200, 100, 50, 0}, {0, 0, 0, 0}},           // transparent becomes all zero
        {{200, 100, 50, 255}, {200, 100, 50, 255}},  // opaque stays
        {{255, 255, 255, 128}, {128, 128, 128, 128}},
        {{200, 100, 50, 128}, {100, 50, 25, 128}},  // (c * a + 127) / 255
        {{1, 2, 3, 1}, {0, 0, 0, 1}},
        {{255, 128, 127, 1}, {1, 1, 0, 1}},
        {{255, 0, 10, 254}, {254, 0, 10, 254}},
    };
    // One pixel per case, so column x holds case x.
    compositor::RgbaBitmap bitmap = compositor::RgbaBitmap::zeroed(static_cast<std::uint32_t>(cases.size()), 1);
    for (std::uint32_t x = 0; x < cases.size(); ++x) bitmap.set(x, 0, cases[x].straight);
    image_helpers::premultiply_alpha(bitmap);
    for (std::uint32_t x = 0; x < cases.size(); ++x) {
        EXPECT_EQ(bitmap.at(x, 0), cases[x].premultiplied) << "case " << x;
    }
}

TEST(PremultiplyAlpha, EmptyBitmapIsFine) {
    compositor::RgbaBitmap empty;
    image_helpers::premultiply_alpha(empty);
    EXPECT_TRUE(empty.empty());
}

// The renderer sees: switch to premultiplied blending, the images, then its
// own state back; the images between keep their texture and tint.
TEST(PremultipliedImage, IsDrawnBetweenTheBlendCallbackAndTheReset) {
    test_support::ImGuiHarness harness;
    // The value 7 only marks this texture so its draw command can be found below.
    const auto texture = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(7));
    std::vector<ImDrawCmd> commands;
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
    harness.run_frame([&] {
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        // Plain rectangles before and after the image show that only the image sits inside the
        // premultiplied span.
        list.AddRectFilled({0, 0}, {5, 5}, IM_COL32(255, 0, 0, 255));
        app::gfx::add_premultiplied_image(list, texture, {10, 20}, {110, 70}, {0, 0}, {1, 1},
                                          IM_COL32(128, 128, 128, 128));
        list.AddRectFilled({0, 0}, {5, 5}, IM_COL32(0, 255, 0, 255));
        commands.assign(list.CmdBuffer.begin(), list.CmdBuffer.end());
        vertices.assign(list.VtxBuffer.begin(), list.VtxBuffer.end());
        indices.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
    });

    std::vector<std::size_t> blend;
    std::vector<std::size_t> reset;
    std::vector<std::size_t> image;
    // Sorts the commands into blend switches, resets and non-empty draws with this texture.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].UserCallback == app::gfx::premultiplied_blend_callback) blend.push_back(i);
        if (commands[i].UserCallback == ImDrawCallback_ResetRenderState) reset.push_back(i);
        if (commands[i].UserCallback == nullptr && commands[i].TextureId == texture && commands[i].ElemCount > 0)
            image.push_back(i);
    }
    ASSERT_EQ(blend.size(), 1u);
    ASSERT_EQ(reset.size(), 1u);
    ASSERT_EQ(image.size(), 1u);
    EXPECT_LT(blend[0], image[0]);
    EXPECT_LT(image[0], reset[0]);
    // Six indices make two triangles, a single quad.
    EXPECT_EQ(commands[image[0]].ElemCount, 6u);  // one quad
    const ImDrawCmd& drawn = commands[image[0]];
    // The command's first index, offset by its vertex base, gives the first vertex. That vertex
    // carries the tint unchanged and the top-left position.
    const ImDrawVert& corner = vertices[drawn.VtxOffset + indices[drawn.IdxOffset]];
    EXPECT_EQ(corner.col, IM_COL32(128, 128, 128, 128));
    EXPECT_EQ(corner.pos.x, 10.0f);
    EXPECT_EQ(corner.pos.y, 20.0f);
}

}  // namespace
