/*
 * Checks the lasso edge menu and the percent-to-alpha helper it relies on. The fixture adds one
 * image layer whose source rect shows only the middle half of its asset. Each test draws the menu
 * in a fixed, auto-resizing window, finds a labelled item by its text and clicks it through the
 * harness. It then checks the state: the edge background's alpha toggling, and Reset clip acting
 * only when a layer is passed.
 */
#include "app/lasso_ui/edge_menu.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

#include "app/appearance/color.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"
#include "app/lasso_ui/edge_controls.hpp"
#include "app/screen_fixture.hpp"

namespace {

TEST(EdgeControls, OpacityInPercentBecomesAnAlphaByte) {
    // 50 % lands on 128 (127.5 rounded up), and values outside 0 to 100 clamp to 0 and 255.
    const std::pair<float, std::uint8_t> cases[] = {{0.0f, 0}, {50.0f, 128}, {100.0f, 255}, {-5.0f, 0}, {120.0f, 255}};
    for (const auto& [percent, alpha] : cases) EXPECT_EQ(app::appearance::alpha_from_percent(percent), alpha) << percent;
}

class EdgeMenu : public test_support::ScreenTest {
protected:
    EdgeMenu() {
        test_support::open_chapter(*state);
        const auto asset = test_support::add_asset(*state, test_support::two_colours(4, 4, 2, {}, {}));
        // The returned copy is taken before the crop is set; it is replaced below.
        layer = test_support::add_image_layer(*state, asset, {0.0f, 0.0f, 40.0f, 40.0f});
        auto& image = std::get<model::Image>(state->story.chapters.front().layers.front().kind);
        // Shows the horizontal middle half: from 0.25 of the asset's width, half of it wide.
        image.source_rect = model::SourceRect{0.25f, 0.0f, 0.5f, 1.0f};
        // Re-read from the story so that the copy passed to the menu carries the crop.
        layer = state->story.chapters.front().layers.front();
    }

    void draw(std::optional<model::Layer> passed) {
        app::motion::MotionContext motion{state->ui_memory, 0.0, {}};
        ImGui::SetNextWindowPos({20.0f, 20.0f});
        ImGui::Begin("edge", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        app::lasso_ui::edge_menu(*state, passed, driver.gui, motion);
        ImGui::End();
    }

    // Two frames run first so that the item has a laid-out rectangle that find_text can locate.
    void click(std::string_view text, std::optional<model::Layer> passed) {
        const auto ui = [&] { draw(passed); };
        driver.harness.run_frames(2, ui);
        const auto found = test_support::find_text(text);
        ASSERT_TRUE(found) << text;
        driver.harness.click(found->centre(), ui);
    }

    model::Layer layer;
};

TEST_F(EdgeMenu, EdgeBackgroundTurnsOnOpaqueAndOffTransparent) {
    state->lasso_edge.background.a = 0;
    click("Edge background", std::nullopt);
    EXPECT_EQ(state->lasso_edge.background.a, 255);
    click("Edge background", std::nullopt);
    EXPECT_EQ(state->lasso_edge.background.a, 0);
}

TEST_F(EdgeMenu, ResetClipWorksOnlyForAPassedImageLayer) {
    // Without a passed layer, the click pushes nothing onto the undo stack.
    click("Reset clip", std::nullopt);
    EXPECT_TRUE(state->undo.empty());
    click("Reset clip", layer);
    const model::Layer& reset = state->story.chapters.front().layers.front();
    EXPECT_FALSE(std::get<model::Image>(reset.kind).source_rect);
    // The 40-wide layer showed half the asset, so the whole asset is 80 wide, starting 0.25 × 80 =
    // 20 to the left.
    EXPECT_FLOAT_EQ(reset.x, -20.0f);
    EXPECT_FLOAT_EQ(reset.width, 80.0f);
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(state->dirty);
}

}  // namespace
