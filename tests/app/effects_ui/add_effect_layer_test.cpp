/*
 * Tests adding effect layers to the first chapter of a new story. The fixture adds three shape
 * layers with ids 901 to 903, sets next_id to 1000 and selects an asset. Each test can then see
 * where a new layer is inserted, which id it takes and how the selection changes. wind_rect is
 * checked on its own for the rectangle a wind stroke gets, and add_wind for the look it applies.
 */
#include "app/effects_ui/add_effect_layer.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "app/app_state.hpp"
#include "model/ids.hpp"
#include "model/new_story.hpp"

namespace {

class AddEffectLayer : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::new_story("Effects", 800, 6400);
        for (std::uint64_t id = 1; id <= 3; ++id) {
            model::Layer& layer = layers().emplace_back();
            layer.id = 900 + id;
            layer.width = 10;
            layer.height = 10;
            layer.kind = model::Shape{};
        }
        // The next layer added takes id 1000.
        state_.story.next_id = 1000;
        state_.selected_asset = 5;
    }
    std::vector<model::Layer>& layers() { return state_.story.chapters[0].layers; }

    app::AppState state_;
};

TEST_F(AddEffectLayer, InsertsAtTheIndexOrOnTopAndSelectsTheLayer) {
    app::effects_ui::add_effect_layer(state_, "Action lines", {1, 2, 3, 4}, model::Motion{}, 1);
    ASSERT_EQ(layers().size(), 4u);
    // Index 1 puts the new layer between 901 and 902 and shifts 902 to index 2.
    const model::Layer& added = layers()[1];
    EXPECT_EQ(added.id, 1000u);
    EXPECT_EQ(added.name, "Action lines");
    EXPECT_EQ((geometry::Rect{added.x, added.y, added.width, added.height}), (geometry::Rect{1, 2, 3, 4}));
    EXPECT_TRUE(added.visible);
    EXPECT_FALSE(added.locked);
    EXPECT_EQ(added.opacity, 1.0f);
    EXPECT_TRUE(std::holds_alternative<model::Motion>(std::get<model::Effect>(added.kind).effect));
    EXPECT_EQ(layers()[2].id, 902u);
    EXPECT_EQ(state_.selected_layer, 1000u);
    // Selecting the new layer clears the asset selection, and the add is one undo step that bumps
    // edit_generation once.
    EXPECT_FALSE(state_.selected_asset);
    EXPECT_TRUE(state_.dirty);
    EXPECT_EQ(state_.edit_generation, 1u);
    EXPECT_EQ(state_.undo.size(), 1u);

    app::effects_ui::add_effect_layer(state_, "Glint", {0, 0, 80, 80}, model::Glint{});
    EXPECT_EQ(layers().back().name, "Glint");
    // An index past the end puts the layer on top.
    app::effects_ui::add_effect_layer(state_, "Late", {0, 0, 80, 80}, model::Glint{}, 99);
    EXPECT_EQ(layers().back().name, "Late");
}

TEST_F(AddEffectLayer, WithoutAnIdLeftTheStoryStaysAsItWas) {
    // With no id left, the add fails with an error, and the story still compares equal to its
    // copy.
    state_.story.next_id = model::exhausted_next_id;
    const model::Story before = state_.story;
    app::effects_ui::add_effect_layer(state_, "Glint", {0, 0, 80, 80}, model::Glint{});
    EXPECT_EQ(state_.story, before);
    EXPECT_TRUE(state_.error_message);
    EXPECT_FALSE(state_.dirty);
}

TEST(WindRect, SpansTheStrokeAtLeast220By160) {
    const std::vector<model::Point> click{{300, 500}};
    // A single click gives a rect at the point with the minimum size of 220 by 160.
    EXPECT_EQ(app::effects_ui::wind_rect(click, 0), (geometry::Rect{300, 500, 220, 160}));
    const std::vector<model::Point> stroke{{500, 900}, {120, 850}, {100, 800}};
    // The stroke spans x 100 to 500, which is 400 wide, and y 800 to 900, whose 100 rows are
    // raised to 160.
    EXPECT_EQ(app::effects_ui::wind_rect(stroke, 0), (geometry::Rect{100, 800, 400, 160}));
    const std::vector<model::Point> tall{{0, 0}, {10, 500}};
    // The x span of 10 is widened to 220, while the height of 500 is kept.
    EXPECT_EQ(app::effects_ui::wind_rect(tall, 0), (geometry::Rect{0, 0, 220, 500}));
    // With no points, the rect starts at x 0, with y taken from the second argument.
    EXPECT_EQ(app::effects_ui::wind_rect({}, 640), (geometry::Rect{0, 640, 220, 160}));
}

TEST_F(AddEffectLayer, WindUsesTheWindLook) {
    const std::vector<model::Point> click{{300, 500}};
    app::effects_ui::add_wind(state_, click);
    const model::Layer& wind = layers().back();
    EXPECT_EQ(wind.name, "Wind");
    const auto& look = std::get<model::Wind>(std::get<model::Effect>(wind.kind).effect);
    EXPECT_EQ(look, (model::Wind{-25.0f, 0.2f, 48, 0.8f, {235, 248, 255, 210}, 1.1f}));
}

}  // namespace
