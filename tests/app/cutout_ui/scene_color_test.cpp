/*
 * Tests how a cut-out's backing colour is matched to the scene behind it. scene_band is checked as
 * a pure function of a chapter size and a cut-out rectangle. The SceneMatch fixture builds a 400
 * by 400 chapter painted ink by a full-size image, then adds a cut-out layer with a selection mask
 * and its backing switched on. start_scene_match runs as a background job that
 * finish_background_job drives to its reply. apply_scene_color is called directly with hand-made
 * replies to check that a reply that no longer matches changes nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/app_driver.hpp"
#include "app/cutout_ui/apply_scene_color.hpp"
#include "app/cutout_ui/scene_color_job.hpp"
#include "app/cutout_ui/start_scene_match.hpp"
#include "app/file_test_support.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"

namespace {

using app::cutout_ui::scene_band;
using app::cutout_ui::SceneBand;

// Its alpha is 255, so the painted image fully covers the chapter.
constexpr model::Rgba ink{20, 30, 40, 255};

TEST(SceneBand, KeepsTheBandAndColumnsInsideTheChapter) {
    struct Case {
        const char* name;
        geometry::Rect cutout;
        SceneBand expected;
    };
    // A chapter 1000 x 2000 renders 512 rows at 256 wide; 128 chapter rows are 33.
    const Case cases[] = {
        {"centre near the top starts at 0", {0.0f, 0.0f, 1.0f, 40.0f}, {0, 33, 0, 1}},
        {"middle", {400.0f, 1000.0f, 200.0f, 200.0f}, {256 + 9, 33, 128 - 12, 128 + 12}},
        {"near the bottom is cut short", {990.0f, 1990.0f, 10.0f, 10.0f}, {494, 18, 253, 255}},
        {"wider than the chapter: 129 columns", {-500.0f, 500.0f, 2000.0f, 10.0f}, {112, 33, 64, 192}},
    };
    // The cases move from top to bottom and then go wider than the chapter, so each edge must be
    // clamped. The scale is 256 / 1000 = 0.256, so the middle cut-out's centre row 1100 maps to
    // about 281.6, which lies inside the expected band of 33 rows starting at 265.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scene_band(1000, 2000, c.cutout), c.expected);
    }
    // A chapter of zero width gives no band.
    EXPECT_FALSE(scene_band(0, 2000, {}));
}

// A chapter painted ink by a full-size image, with a cut-out above it whose backing is on.
class SceneMatch : public ::testing::Test {
protected:
    SceneMatch() : state(driver.plain_state()) {
        test_support::open_chapter(*state, 400, 400);
        // Both colours are ink, so the whole 4 by 4 image is ink.
        const auto paint = test_support::add_asset(*state, test_support::two_colours(4, 4, 2, ink, ink));
        test_support::add_image_layer(*state, paint, {0.0f, 0.0f, 400.0f, 400.0f});
        const auto figure = test_support::add_asset(*state, test_support::two_colours(4, 4, 2, {}, {}));
        model::Layer& cutout = test_support::add_image_layer(*state, figure, {100.0f, 100.0f, 100.0f, 100.0f});
        model::ImageClip clip;
        clip.selection =
            std::make_shared<const model::SelectionMask>(test_support::mask_of({"##..", "##..", "....", "...."}));
        clip.edge.backing.enabled = true;
        // The clip is shared and const, so an edit builds a new ImageClip and replaces the
        // pointer, as one of the spoilers below also does.
        std::get<model::Image>(cutout.kind).clip = std::make_shared<const model::ImageClip>(clip);
        cutout_id = cutout.id;
    }

    model::Layer& cutout() { return state->story.chapters.front().layers.back(); }
    const model::ImageClip& clip() { return *std::get<model::Image>(cutout().kind).clip; }

    // A reply that matches the current generations, chapter and cut-out, so it applies unless a
    // test spoils it.
    app::healing_ui::SceneColorReply reply() const {
        return {state->story_generation,
                state->edit_generation,
                state->story.chapters.front().id,
                cutout_id,
                {1, 2, 3, 255},
                true};
    }

    test_support::AppDriver driver;
    std::unique_ptr<app::AppState> state;
    std::uint64_t cutout_id = 0;
};

TEST_F(SceneMatch, TheBackingTakesTheColourOfTheSceneBehindIt) {
    const auto old_mask = clip().selection;
    app::cutout_ui::start_scene_match(*state, driver.gui, cutout_id, true);
    EXPECT_EQ(state->busy_text, "Matching scene…");
    ASSERT_TRUE(test_support::finish_background_job(*state, driver.gui));
    ASSERT_FALSE(state->error_message) << *state->error_message;
    EXPECT_EQ(state->status, "Backing matched to scene");
    // The matched colour keeps the scene's RGB with alpha 160, and the mask pointer is unchanged,
    // so only the backing was edited.
    EXPECT_EQ(clip().edge.backing.color, (model::Rgba{ink.r, ink.g, ink.b, 160}));
    EXPECT_EQ(clip().selection, old_mask);
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(state->dirty);
}

TEST_F(SceneMatch, TheLowestLayerSamplesAnEmptyChapter) {
    auto& layers = state->story.chapters.front().layers;
    // The swap puts the cut-out at the bottom, with no layer below it to sample.
    std::swap(layers.front(), layers.back());
    app::cutout_ui::start_scene_match(*state, driver.gui, cutout_id, false);
    ASSERT_TRUE(test_support::finish_background_job(*state, driver.gui));
    // With nothing below, the sample is white, again with alpha 160, and with the last argument
    // false the test expects no undo step.
    EXPECT_EQ(std::get<model::Image>(layers.front().kind).clip->edge.backing.color, (model::Rgba{255, 255, 255, 160}));
    EXPECT_TRUE(state->undo.empty());
}

TEST_F(SceneMatch, ARunningJobOrAMissingLayerStartsNothing) {
    // An id with no layer starts no job.
    app::cutout_ui::start_scene_match(*state, driver.gui, 999'999, true);
    EXPECT_FALSE(state->background_job);
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    // A receiver already held in background_job means a job is running, so the second call sets
    // neither busy text nor status.
    state->background_job = std::move(receiver);
    app::cutout_ui::start_scene_match(*state, driver.gui, cutout_id, true);
    EXPECT_EQ(state->busy_text, "");
    EXPECT_EQ(state->status, "");
}

TEST_F(SceneMatch, AReplyThatNoLongerAppliesChangesNothingAndSaysNothing) {
    // Each spoiler breaks one thing the reply relies on: either generation, the layer's lock, its
    // backing switch, or the layer id inside the reply.
    const std::function<void(app::AppState&, app::healing_ui::SceneColorReply&)> spoilers[] = {
        [](app::AppState& s, auto&) { ++s.edit_generation; },
        [](app::AppState& s, auto&) { ++s.story_generation; },
        [](app::AppState& s, auto&) { s.story.chapters.front().layers.back().locked = true; },
        [](app::AppState& s, auto&) {
            auto& image = std::get<model::Image>(s.story.chapters.front().layers.back().kind);
            model::ImageClip off = *image.clip;
            off.edge.backing.enabled = false;
            image.clip = std::make_shared<const model::ImageClip>(off);
        },
        [](app::AppState&, auto& r) { r.layer_id = 999'999; },
    };
    for (const auto& spoil : spoilers) {
        // The reply is rebuilt each round, so generation bumps left by earlier spoilers are
        // captured and only the current spoiler makes it stale.
        auto stale = reply();
        spoil(*state, stale);
        const model::ImageClip before = clip();
        app::cutout_ui::apply_scene_color(*state, driver.gui, stale);
        EXPECT_EQ(clip(), before);
        EXPECT_EQ(state->status, "");
        EXPECT_TRUE(state->undo.empty());
        // The layer is unlocked again so the lock from the third spoiler does not carry into later
        // rounds.
        cutout().locked = false;
    }
}

}  // namespace
