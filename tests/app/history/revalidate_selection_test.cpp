/*
 * Tests revalidate_selection against a scene whose canvas selection was made on the Image layer of
 * the active chapter. Each test builds a fresh scene, changes one thing, calls
 * revalidate_selection, and checks selected_layer, the lasso drag state and canvas_selection. The
 * table test shows the expected rule for a selected_layer that points at a missing layer. It goes
 * back to the selection's layer only while the story generation, chapter, layer, shown asset and
 * stored byte buffer all still match the selection. Otherwise it is cleared, and the selection
 * itself is kept unless it was already gone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/lasso_ui/revalidate_selection.hpp"
#include "model/ids.hpp"
#include "model/new_story.hpp"

namespace {

using app::AppState;
using app::lasso_ui::revalidate_selection;

// Holds the state plus the ids scene() allocated, so each case can name the asset and the two
// layers after the scene is built.
struct SelectionScene {
    AppState state;
    std::uint64_t asset = 0;
    std::uint64_t image_layer = 0;
    std::uint64_t other_layer = 0;
};

// An active chapter with an Image layer showing an asset with bytes, a Shape
// layer, and a selection made on the Image layer.
SelectionScene scene() {
    SelectionScene s;
    AppState& state = s.state;
    state.story = model::new_story("Selection", 1600, 9600);
    // A generation copied into the selection below, so the "other story" case can bump the state's
    // copy and make the two differ.
    state.story_generation = 3;
    s.asset = *model::allocate_id(state.story);
    model::Asset asset;
    asset.id = s.asset;
    asset.kind = model::AssetKind::Image;
    state.story.assets.push_back(asset);
    // The store maps asset id to a shared byte buffer. The selection below holds this same
    // pointer, which the "image replaced" case depends on.
    state.image_store[s.asset] = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});

    model::Layer image;
    image.id = *model::allocate_id(state.story);
    image.kind = model::Image{s.asset, {}, nullptr, std::nullopt};
    model::Layer shape;
    shape.id = *model::allocate_id(state.story);
    shape.kind = model::Shape{};
    // Image comes first and Shape second. The "layer gone" case erases begin() and the "another
    // asset" case reads front(), so both rely on this order.
    state.story.chapters.front().layers = {image, shape};
    s.image_layer = image.id;
    s.other_layer = shape.id;

    // Ties the selection to the store's exact buffer, the generation, the asset, the first chapter
    // and the image layer. Each failing case below breaks exactly one of these links.
    state.canvas_selection = app::lasso_ui::CanvasSelection{state.image_store[s.asset], state.story_generation, s.asset,
                                                           state.story.chapters.front().id, s.image_layer, {},
                                                           nullptr};
    // Leftover lasso drag state, which revalidate_selection is expected to clear in every case.
    state.tool_points = {{1.0f, 2.0f}, {3.0f, 4.0f}};
    state.lasso_edge_layer = s.image_layer;
    return s;
}

// A selected layer that still exists in the active chapter is left alone. The drag's points and
// edge layer are still dropped, and the selection survives.
TEST(RevalidateSelection, KeepsALayerThatStillExistsAndEndsTheDrag) {
    SelectionScene s = scene();
    s.state.selected_layer = s.other_layer;
    revalidate_selection(s.state);
    EXPECT_EQ(s.state.selected_layer, s.other_layer);
    EXPECT_TRUE(s.state.tool_points.empty());
    EXPECT_FALSE(s.state.lasso_edge_layer);
    EXPECT_TRUE(s.state.canvas_selection);
}

TEST(RevalidateSelection, SelectsTheLayerOfAMatchingSelectionAgain) {
    struct Case {
        std::string name;
        std::function<void(SelectionScene&)> change;
        bool selects_again;
    };
    const std::vector<Case> cases = {
        {"matching", [](SelectionScene&) {}, true},
        {"other story", [](SelectionScene& s) { ++s.state.story_generation; }, false},
        {"other chapter", [](SelectionScene& s) { s.state.canvas_selection->chapter_id += 100; }, false},
        {"image replaced by bytes of the same length",
         [](SelectionScene& s) {
             // These are the same three bytes as the scene's, but in a new buffer. The selection
             // still holds the old pointer, so this case expects the match to depend on buffer
             // identity, not contents.
             s.state.image_store[s.asset] =
                 std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
         },
         false},
        {"bytes gone", [](SelectionScene& s) { s.state.image_store.clear(); }, false},
        {"layer gone", [](SelectionScene& s) { s.state.story.chapters.front().layers.erase(
                                                     s.state.story.chapters.front().layers.begin()); },
         false},
        {"layer shows another asset",
         [](SelectionScene& s) {
             // std::get throws unless front() is an Image layer, which scene() guarantees by
             // putting the Image layer first.
             std::get<model::Image>(s.state.story.chapters.front().layers.front().kind).asset_id += 100;
         },
         false},
        {"layer is no image",
         [](SelectionScene& s) { s.state.canvas_selection->layer_id = s.other_layer; }, false},
        {"no selection", [](SelectionScene& s) { s.state.canvas_selection.reset(); }, false},
    };
    for (const Case& c : cases) {
        SelectionScene s = scene();
        s.state.selected_layer = 999'999;  // a layer that no longer exists
        c.change(s);
        revalidate_selection(s.state);
        if (c.selects_again) {
            EXPECT_EQ(s.state.selected_layer, s.image_layer) << c.name;
        } else {
            EXPECT_FALSE(s.state.selected_layer) << c.name;
        }
        // Only the "no selection" case ends without a selection; a selection that no longer
        // matches is still left in place.
        EXPECT_EQ(s.state.canvas_selection.has_value(), c.name != "no selection") << c.name;
    }
}

// A second, empty chapter becomes active. The Shape layer exists only in the first chapter, so it
// counts as missing there and is cleared with nothing to reselect.
TEST(RevalidateSelection, LooksOnlyAtTheActiveChapter) {
    SelectionScene s = scene();
    // Copying the first chapter keeps its other fields valid; the new id and empty layer list make
    // it a distinct chapter.
    model::Chapter second = s.state.story.chapters.front();
    second.id = *model::allocate_id(s.state.story);
    second.layers.clear();
    s.state.story.chapters.push_back(second);
    s.state.active_chapter = 1;
    s.state.selected_layer = s.other_layer;
    revalidate_selection(s.state);
    EXPECT_FALSE(s.state.selected_layer);
}

}  // namespace
