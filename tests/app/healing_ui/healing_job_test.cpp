/*
 * Tests the healing flow from start to finish. start_healing_job fills the single background slot,
 * finish_background_job runs it, and apply_image_ready turns the result into a new asset and an
 * image layer on top. The flow only goes ahead when the story and edit generations still match,
 * the chapter still exists, and the asset count and image budget allow it. ready() builds a reply
 * that matches the current state, so each test changes just the one condition it checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app_driver.hpp"
#include "app/file_test_support.hpp"
#include "app/healing_ui/apply_image_ready.hpp"
#include "app/healing_ui/start_healing_job.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"
#include "compositor/decode_image.hpp"

namespace {

constexpr model::Rgba ink{20, 30, 40, 255};
constexpr model::Rgba paper{250, 240, 230, 255};

// A chapter 200 x 200 with one image layer over all of it.
class HealingFlow : public ::testing::Test {
protected:
    HealingFlow() : state(driver.plain_state()) {
        test_support::open_chapter(*state, 200, 200);
        asset = test_support::add_asset(*state, test_support::two_colours(50, 50, 25, ink, paper));
        layer = test_support::add_image_layer(*state, asset, {0.0f, 0.0f, 200.0f, 200.0f}).id;
    }

    // The patch is a two-point stroke with a float of 16, over the middle of the image layer.
    void heal() {
        app::healing_ui::start_healing_job(*state, driver.gui,
                                           app::healing_ui::BrushPatch{{{60.0f, 60.0f}, {80.0f, 70.0f}}, 16.0f});
    }

    // Runs the queued job to its end and hands over its reply. It returns whether there was one.
    bool finish() { return test_support::finish_background_job(*state, driver.gui); }

    const std::vector<model::Layer>& layers() const { return state->story.chapters.front().layers; }

    // A finished result as the slot would hand it over, for this story as it is now.
    app::healing_ui::ImageReady ready(std::size_t png_bytes = 16) const {
        app::healing_ui::ImageReady reply;
        reply.png = std::make_shared<const std::vector<std::uint8_t>>(png_bytes, std::uint8_t{7});
        reply.name = "Content-aware patch";
        // Copying both generations from the state as it is now means a later increment makes the
        // reply stale.
        reply.story_generation = state->story_generation;
        reply.edit_generation = state->edit_generation;
        reply.chapter_id = state->story.chapters.front().id;
        reply.width = 4;
        reply.height = 4;
        reply.rect = {10.0f, 20.0f, 4.0f, 4.0f};
        return reply;
    }

    test_support::AppDriver driver;
    std::unique_ptr<app::AppState> state;
    std::uint64_t asset = 0;
    std::uint64_t layer = 0;
};

TEST_F(HealingFlow, AHealedPatchIsANewImagePlacedOneToOneOnTop) {
    // A selection is set first so the test can show that adding the patch clears it.
    state->canvas_selection = app::lasso_ui::CanvasSelection{};
    heal();
    EXPECT_EQ(state->busy_text, "Blending surroundings…");
    ASSERT_TRUE(finish());
    ASSERT_FALSE(state->error_message) << *state->error_message;

    EXPECT_EQ(state->status, "Content-aware patch added");
    ASSERT_EQ(layers().size(), 2u);
    EXPECT_EQ(layers().front().id, layer);
    const model::Layer& patch = layers().back();
    EXPECT_EQ(patch.name, "Content-aware patch");
    EXPECT_EQ(state->selected_layer, patch.id);
    const auto& image = std::get<model::Image>(patch.kind);
    ASSERT_EQ(state->story.assets.size(), 2u);
    const model::Asset& made = state->story.assets.back();
    // The new layer points at the new asset, whose stored bytes decode to the asset's own width.
    EXPECT_EQ(made.id, image.asset_id);
    EXPECT_EQ(made.kind, model::AssetKind::Image);
    EXPECT_EQ(made.name, "Content-aware patch");
    const auto decoded = compositor::decode_image(*state->image_store.at(made.id));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, made.width);
    // The layer size equals the asset's pixel size, so the patch is placed one to one, at full
    // opacity.
    EXPECT_FLOAT_EQ(patch.width, static_cast<float>(made.width));
    EXPECT_FLOAT_EQ(patch.height, static_cast<float>(made.height));
    EXPECT_FLOAT_EQ(patch.opacity, 1.0f);
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(state->dirty);
    EXPECT_EQ(state->edit_generation, 1u);
    EXPECT_FALSE(state->canvas_selection);
}

TEST_F(HealingFlow, WhileTheSlotIsTakenTheUserIsToldToWait) {
    // A receiver placed in background_job makes the slot look taken by another job.
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    state->background_job = std::move(receiver);
    state->busy_text = "Saving story…";
    heal();
    // The refusal leaves busy_text alone, so the running job keeps its own label.
    EXPECT_EQ(state->status, "Wait for the current operation to finish");
    EXPECT_EQ(state->busy_text, "Saving story…");
    ASSERT_TRUE(sender.try_send(app::story_file::NoticeReply{"Saved"}));
    // The job already waiting is still delivered later, and its notice becomes the status.
    app::story_file::poll_background_job(*state, driver.gui);
    EXPECT_EQ(state->status, "Saved");
}

TEST_F(HealingFlow, AnEditWhileItRunsDiscardsTheResult) {
    heal();
    // Incrementing edit_generation while the job runs makes its reply stale, so it is dropped
    // without any asset, layer or undo step.
    ++state->edit_generation;
    ASSERT_TRUE(finish());
    EXPECT_EQ(state->status, "Fill discarded because the artwork changed");
    EXPECT_EQ(layers().size(), 1u);
    EXPECT_EQ(state->story.assets.size(), 1u);
    EXPECT_TRUE(state->undo.empty());
}

TEST_F(HealingFlow, AtTheAssetLimitTheResultIsRefused) {
    // The loop tops the story up with empty assets until there are 4096.
    while (state->story.assets.size() < 4096) {
        model::Asset extra;
        extra.id = *model::allocate_id(state->story);
        state->story.assets.push_back(extra);
    }
    app::healing_ui::apply_image_ready(*state, driver.gui, ready());
    EXPECT_EQ(state->error_message, "This story has reached its image limit");
    EXPECT_EQ(state->story.assets.size(), 4096u);
    EXPECT_EQ(layers().size(), 1u);
    EXPECT_TRUE(state->undo.empty());
}

TEST_F(HealingFlow, OverTheImageBudgetTheResultIsRefusedWithTheImportsWords) {
    // Four assets share one buffer that leaves between 10 and 13 bytes of the budget.
    const std::size_t room = 520'093'696 - 10 - state->image_store.at(asset)->size();
    // Dividing by four can drop up to 3 bytes, which is why the spare room is between 10 and 13
    // bytes and not exactly 10. Only because each of the four assets counts the shared buffer in
    // full is the budget nearly used up.
    const auto quarter = std::make_shared<const std::vector<std::uint8_t>>(room / 4);
    for (int i = 0; i < 4; ++i) {
        model::Asset big;
        big.id = *model::allocate_id(state->story);
        state->story.assets.push_back(big);
        state->image_store[big.id] = quarter;
    }
    // A 16-byte result does not fit in the 10 to 13 bytes left.
    app::healing_ui::apply_image_ready(*state, driver.gui, ready(16));
    EXPECT_EQ(state->error_message,
              "This image would exceed the story's 496 MB embedded-image budget. Use a smaller image or start "
              "another story.");
    EXPECT_EQ(layers().size(), 1u);
    EXPECT_TRUE(state->undo.empty());

    // Room for a small one is still there.
    state->error_message.reset();
    // A 4-byte result fits in the room left and adds a second layer.
    app::healing_ui::apply_image_ready(*state, driver.gui, ready(4));
    EXPECT_FALSE(state->error_message);
    EXPECT_EQ(layers().size(), 2u);
}

TEST_F(HealingFlow, AResultForAChapterThatIsGoneIsDropped) {
    // Chapter id 999'999 is not in the story, so the reply has nowhere to go.
    auto reply = ready();
    reply.chapter_id = 999'999;
    app::healing_ui::apply_image_ready(*state, driver.gui, reply);
    EXPECT_EQ(layers().size(), 1u);
    EXPECT_FALSE(state->error_message);
    // A result whose chapter is gone is dropped without an error or a status.
    EXPECT_EQ(state->status, "");
}

// Angles follow screen coordinates with y growing downwards, so a stroke going up gives −90.
TEST(MotionBlurAngle, FollowsTheStrokeFromItsFirstToItsLastPoint) {
    struct Case {
        std::vector<model::Point> points;
        bool follow;
        float expected;
    };
    const Case cases[] = {
        {{{0.0f, 5.0f}, {3.0f, 9.0f}, {40.0f, 5.0f}}, true, 0.0f},  // left to right
        {{{5.0f, 50.0f}, {5.0f, 10.0f}}, true, -90.0f},             // bottom to top
        {{{5.0f, 5.0f}}, true, 12.0f},                              // one point: the set angle
        {{{0.0f, 0.0f}, {10.0f, 10.0f}}, false, 12.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(app::healing_ui::motion_blur_angle(c.points, c.follow, 12.0f), c.expected, 1e-4f);
    }
}

}  // namespace
