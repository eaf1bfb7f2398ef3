/*
 * Checks the layer properties inspector through the PropertiesTest fixture, where each test adds
 * and selects one layer and runs frames. It covers locked layers, glint ray labels, the fields a
 * stroke shows, and stored values outside the editable ranges. It also covers backing opacity
 * conversion, and the Soft backing check box, which creates a default clip and starts a background
 * colour match. Slider drafts land only once on release, and a failing commit is reported once. It
 * ends with set_clip_edge widening a crop for the backing's halo.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <variant>

#include "app/appearance/color.hpp"
#include "app/canvas/set_clip_edge.hpp"
#include "app/lettering_ui/backing_controls.hpp"
#include "app/lettering_ui/properties_fixture.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace {

using test_support::find_text;
using test_support::shows_text;

class LayerProperties : public test_support::PropertiesTest {
protected:
    // An image layer of a 64 x 48 asset; the object menu's request opens its "Blend edges".
    model::Layer& select_image(model::Image image = {}) {
        // Registers a 64 x 48 asset so that the clip's selection can take its size.
        model::Asset asset;
        asset.id = state->story.next_id++;
        asset.name = "Photo";
        asset.width = 64;
        asset.height = 48;
        state->story.assets.push_back(asset);
        image.asset_id = asset.id;
        // select gives the layer story.next_id, so this key names the layer about to be added and
        // opens its backing section.
        const std::uint64_t id = state->story.next_id;
        app::ui_memory::store(state->ui_memory, app::ui_memory::key("open_backing", state->story_generation, id), true);
        return select(layer_of(std::move(image)));
    }

    const model::Image& image() { return stored_kind<model::Image>(); }
};

TEST_F(LayerProperties, LockedLayerChangesNothing) {
    model::Layer glint = layer_of(model::Effect{model::Glint{}});
    glint.locked = true;
    select(std::move(glint));
    // A snapshot of the layer, compared after the clicks below.
    const model::Layer before = stored();
    ASSERT_TRUE(shows_text("6 rays"));
    // The click is delivered yet changes nothing on a locked layer.
    EXPECT_TRUE(click("6 rays"));
    EXPECT_TRUE(click("Position & size"));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(state->undo.empty());
    EXPECT_TRUE(shows_text("Width")) << "the section stays open: the click did not reach it";
}

TEST_F(LayerProperties, GlintRayLabelsPickTheCount) {
    select(layer_of(model::Effect{model::Glint{}}));
    for (const char* label : {"4 rays", "6 rays", "8 rays"}) EXPECT_TRUE(shows_text(label)) << label;
    ASSERT_TRUE(click("6 rays"));
    EXPECT_EQ(std::get<model::Glint>(stored_kind<model::Effect>().effect).rays, 6);
    EXPECT_EQ(state->undo.size(), 1u);
}

TEST_F(LayerProperties, StrokeShowsOnlyItsOrigin) {
    select(layer_of(model::Stroke{{{0.0f, 0.0f}, {10.0f, 10.0f}}, {0, 0, 0, 255}, 4.0f}));
    EXPECT_TRUE(shows_text("Brush size"));
    EXPECT_TRUE(shows_text("X"));
    EXPECT_FALSE(shows_text("Width"));
    EXPECT_FALSE(shows_text("Height"));
}

TEST_F(LayerProperties, OutOfRangeValuesAreShownWithoutBeingWritten) {
    // Below the width's 1 and above the height's 200,000: a stored file may hold them.
    const std::uint64_t edits = state->edit_generation;
    // Width 0.5 and height 300,000 lie outside the editable ranges.
    select(layer_of(model::Shape{{10, 20, 30, 255}}, 300.0f, 200.0f, 0.5f, 300'000.0f));
    ASSERT_TRUE(shows_text("Width"));
    // Redrawing must not clamp the values and write them back.
    frames(3);
    EXPECT_EQ(stored().width, 0.5f);
    EXPECT_EQ(stored().height, 300'000.0f);
    EXPECT_TRUE(state->undo.empty());
    EXPECT_EQ(state->edit_generation, edits);
}

TEST(BackingOpacity, PercentAndAlpha) {
    const struct {
        int percent;
        std::uint8_t alpha;
    } written[] = {{0, 0}, {50, 128}, {90, 230}, {100, 255}};
    for (const auto& c : written) {
        EXPECT_EQ(app::appearance::alpha_from_percent(static_cast<float>(c.percent)), c.alpha) << c.percent;
    }
    // 160 / 255 × 100 ≈ 62.7 rounds to 63; 90 % gives 229.5, which rounds to 230.
    EXPECT_EQ(app::appearance::opacity_percent(160), 63);
    EXPECT_EQ(app::appearance::opacity_percent(255), 100);
}

TEST_F(LayerProperties, SoftBackingGivesTheLayerADefaultClip) {
    select_image();
    ASSERT_FALSE(image().clip);
    ASSERT_TRUE(click("Soft backing"));
    ASSERT_TRUE(image().clip);
    // Switching the backing on matches its colour to the scene in the
    // background; on a quick machine the match has landed by now.
    const bool matching = state->background_job.has_value();
    model::EdgeSettings expected;
    expected.backing.enabled = true;
    // Once the match has landed, its colour is taken as expected, since the scene decides it.
    if (!matching) expected.backing.color = image().clip->edge.backing.color;
    EXPECT_EQ(image().clip->edge, expected);
    EXPECT_EQ(image().clip->selection->width, 64u);
    EXPECT_EQ(state->undo.size(), 1u);
    // The default backing alpha of 160 is shown as a percentage.
    EXPECT_TRUE(shows_text("63%")) << "alpha 160 shows as 63 %";
    if (matching) {
        EXPECT_EQ(state->busy_text, "Matching scene…");
    } else {
        EXPECT_NE(image().clip->edge.backing.color, model::BackingSettings{}.color) << "the scene's colour landed";
    }
}

TEST_F(LayerProperties, SliderDragLandsOnceOnRelease) {
    select_image();
    ASSERT_TRUE(click("Soft backing"));
    // Switching the backing on matched its colour to the scene in the background.
    for (int i = 0; i < 500 && state->background_job; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frames(1);
    }
    ASSERT_FALSE(state->background_job);
    const model::Layer before = stored();
    const std::size_t steps = state->undo.size();
    // The default reach, read from its label.
    const auto reach = find_text("24 px");
    ASSERT_TRUE(reach);
    // Drags 40 points right over 10 frames while holding the button.
    press_and_drag(reach->centre(), {4.0f, 0.0f}, 10);
    EXPECT_EQ(stored(), before) << "nothing lands while the button is held";
    EXPECT_EQ(state->undo.size(), steps);
    EXPECT_FALSE(shows_text("24 px")) << "the draft shows the dragged value";
    driver.harness.release_button();
    frames(3);
    EXPECT_GT(image().clip->edge.backing.reach, 24);
    EXPECT_EQ(state->undo.size(), steps + 1);
}

TEST_F(LayerProperties, FailingCommitIsReportedOnce) {
    model::Image broken;
    // Two points cannot form a lasso, so committing a clip fails.
    broken.mask = {{0.1f, 0.1f}, {0.9f, 0.9f}};  // two points are no lasso
    select_image(std::move(broken));
    ASSERT_TRUE(click("Soft backing"));
    ASSERT_TRUE(state->error_message);
    EXPECT_EQ(*state->error_message, "Invalid selection polygon");
    EXPECT_FALSE(image().clip);
    EXPECT_TRUE(state->undo.empty());
    state->error_message.reset();
    frames(3);
    // Frames after the failure do not retry the same draft.
    EXPECT_FALSE(state->error_message) << "the failed draft is not tried again";
    EXPECT_FALSE(shows_text("Reach")) << "the check box shows the layer's backing again";
}

TEST(SetClipEdge, WidensTheCropForTheHalo) {
    model::Layer layer;
    layer.x = 100.0f;
    layer.y = 50.0f;
    layer.width = 50.0f;
    layer.height = 50.0f;
    auto& cropped = layer.kind.emplace<model::Image>();
    cropped.asset_id = 1;
    cropped.source_rect = model::SourceRect{0.25f, 0.25f, 0.5f, 0.5f};
    model::BackingSettings backing;
    backing.enabled = true;
    backing.reach = 10;
    // 100 x 100 is the asset's size; the crop shows 50 of its pixels on each axis.
    ASSERT_TRUE(app::canvas::set_clip_edge(layer, 100, 100, backing));
    const auto& image = std::get<model::Image>(layer.kind);
    ASSERT_TRUE(image.clip);
    EXPECT_EQ(image.clip->edge.backing, backing);
    const model::SourceRect crop = *image.source_rect;
    // A reach of 10 pixels is 0.1 of the asset, so each edge moves from 0.25 to 0.15 and the size
    // grows from 0.5 to 0.7.
    for (const float edge : {crop.x, crop.y}) EXPECT_NEAR(edge, 0.15f, 1e-6f);
    for (const float size : {crop.width, crop.height}) EXPECT_NEAR(size, 0.7f, 1e-6f);
    // One layer unit per asset pixel (50 / 50), so the layer moves 10 left and grows by 20.
    EXPECT_NEAR(layer.x, 90.0f, 1e-3f);
    EXPECT_NEAR(layer.width, 70.0f, 1e-3f);
}

}  // namespace
