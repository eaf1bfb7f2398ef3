/*
 * Exercises deleting the selected layer from a story whose first chapter holds three shape layers,
 * the middle one locked. Each test sets the selection and active chapter on one AppState, calls
 * the delete, then reads back layer order, selection, dirty flag, edit generation and undo stack
 * to see whether an edit happened.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/story_file/delete_selected_objects.hpp"
#include "model/new_story.hpp"

namespace {

// Builds a 10×10 shape layer with the given id and lock flag; every such layer has the same name,
// so tests tell them apart only by id.
model::Layer shape_layer(std::uint64_t id, bool locked) {
    model::Layer layer;
    layer.id = id;
    layer.name = "Shape";
    layer.locked = locked;
    layer.width = 10.0f;
    layer.height = 10.0f;
    layer.kind = model::Shape{};
    return layer;
}

class DeleteSelected : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::new_story("Delete", 800, 1600);
        auto& layers = state_.story.chapters[0].layers;
        layers.push_back(shape_layer(900, false));
        layers.push_back(shape_layer(901, true));
        layers.push_back(shape_layer(902, false));
    }

    std::vector<std::uint64_t> layer_ids() const {
        std::vector<std::uint64_t> ids;
        for (const auto& layer : state_.story.chapters[0].layers) ids.push_back(layer.id);
        return ids;
    }

    app::AppState state_;
};

TEST_F(DeleteSelected, RemovesTheOneUnlockedLayerWithAnUndoStep) {
    state_.selected_layer = 900;
    app::delete_selected_objects(state_);
    EXPECT_EQ(layer_ids(), (std::vector<std::uint64_t>{901, 902}));
    EXPECT_FALSE(state_.selected_layer);
    EXPECT_TRUE(state_.dirty);
    EXPECT_EQ(state_.edit_generation, 1u);
    ASSERT_EQ(state_.undo.size(), 1u);
    // The undo entry is the story as it was before the delete, still holding all three layers.
    EXPECT_EQ(state_.undo.back().chapters[0].layers.size(), 3u);
}

TEST_F(DeleteSelected, LockedMissingOrNoSelectionChangesNothing) {
    // A locked layer, an id no layer has, and no selection all leave every field as it was, so the
    // loop reuses the same state without resetting it.
    const std::optional<std::uint64_t> selections[] = {901, 12345, std::nullopt};
    for (const auto& selection : selections) {
        state_.selected_layer = selection;
        app::delete_selected_objects(state_);
        EXPECT_EQ(layer_ids(), (std::vector<std::uint64_t>{900, 901, 902}));
        EXPECT_EQ(state_.selected_layer, selection);
        EXPECT_TRUE(state_.undo.empty());
        EXPECT_FALSE(state_.dirty);
        EXPECT_EQ(state_.edit_generation, 0u);
    }
}

TEST_F(DeleteSelected, OnlyTheActiveChapterIsSearched) {
    state_.story.chapters.push_back(state_.story.chapters[0]);
    state_.story.chapters[1].id = 77;
    state_.story.chapters[1].layers = {shape_layer(950, false)};
    state_.selected_layer = 950;
    // Layer 950 exists only in chapter 1, so while the active chapter is still the default 0 this
    // delete finds nothing.
    app::delete_selected_objects(state_);
    EXPECT_EQ(state_.story.chapters[1].layers.size(), 1u);
    state_.active_chapter = 1;
    app::delete_selected_objects(state_);
    EXPECT_TRUE(state_.story.chapters[1].layers.empty());
}

}  // namespace
