/*
 * Checks the start screen's pure layout helpers against fixed inputs, then drives whole frames
 * through the ScreenTest fixture, finding drawn text and clicking it by label. After each click it
 * reads the shared state to see which flags the buttons set and how opening the sample resets the
 * story's bookkeeping.
 */
#include "app/startup_ui/start_screen.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "app/screen_fixture.hpp"
#include "app/startup_ui/startup_overlay.hpp"

namespace {

using test_support::find_text;
using test_support::shows_text;

TEST(StartScreenTopSpace, TakesFortyPercentOfTheHeightBeyond240) {
    struct Case {
        float height;
        float space;
    };
    // Every case fits 0.4 × (height − 240), floored at 0, landing on a 1/32 grid: 740 gives 500 ×
    // 0.4 = 200, 241 gives 0.4 but expects 0.40625 (13/32), and 240.1 expects 0.03125 (1/32).
    for (const Case c : std::vector<Case>{{0.0f, 0.0f}, {240.0f, 0.0f}, {740.0f, 200.0f}, {241.0f, 0.40625f},
                                          {690.0f, 180.0f}, {240.1f, 0.03125f}}) {
        EXPECT_EQ(app::startup_ui::start_screen_top_space(c.height), c.space) << c.height;
    }
}

TEST(OverlayAlphas, FollowTheOpacity) {
    using app::startup_ui::OverlayAlphas;
    // The first and third alphas cap at 255 while the middle one scales with no cap (14 at 1.0, 28
    // at 2.0); at 0.5 the first truncates 127.5 to 127 and the third rounds it up to 128.
    EXPECT_EQ(app::startup_ui::overlay_alphas(1.0f), (OverlayAlphas{255, 14, 255}));
    EXPECT_EQ(app::startup_ui::overlay_alphas(0.5f), (OverlayAlphas{127, 7, 128}));
    EXPECT_EQ(app::startup_ui::overlay_alphas(0.0f), (OverlayAlphas{0, 0, 0}));
    EXPECT_EQ(app::startup_ui::overlay_alphas(2.0f), (OverlayAlphas{255, 28, 255}));
}

class StartScreenTest : public test_support::ScreenTest {};

TEST_F(StartScreenTest, OffersNewOpenAndTheSample) {
    frames();
    for (const char* text : {"Your stories", "+ New story", "Open story…", "Open sample"}) {
        EXPECT_TRUE(shows_text(text)) << text;
    }
    // The column is centred in the central panel.
    const auto heading = find_text("Your stories");
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->centre().x, 640.0f, 2.0f);
}

TEST_F(StartScreenTest, NewStoryOpensTheWizard) {
    frames();
    ASSERT_TRUE(click("+ New story"));
    EXPECT_TRUE(state->story_setup);
}

TEST_F(StartScreenTest, OpenSampleReplacesTheStoryAtOnce) {
    // A saved path, an undo entry and the current generation are set up first, so the test can see
    // the sample clear the first two and advance the third.
    state->story_path = "/tmp/elsewhere.inkv";
    state->undo.push_back(state->story);
    const std::uint64_t generation = state->story_generation;
    frames();
    ASSERT_TRUE(click("Open sample"));
    EXPECT_FALSE(state->start_screen);
    EXPECT_TRUE(state->dirty);
    EXPECT_FALSE(state->story_path);
    EXPECT_TRUE(state->undo.empty());
    EXPECT_EQ(state->story_generation, generation + 1);
    EXPECT_FALSE(state->story.chapters.empty());
}

TEST_F(StartScreenTest, OverlayPaintsNothingWithoutTheAuthorMark) {
    state->startup_overlay = app::StartupOverlay{{}, driver.time->monotonic};
    driver.harness.run_frame([&] { app::startup_ui::paint_startup_overlay(*state, driver.gui, 1.0f); });
    EXPECT_EQ(ImGui::GetForegroundDrawList()->VtxBuffer.Size, 0);
}

}  // namespace
