#include <gtest/gtest.h>

#include <vector>

#include "app/panels/layer_folders.hpp"
#include "app/panels/panel_fixture.hpp"

namespace {

using app::panels::LayerFolder;
using test_support::find_painted;
using test_support::painted;

model::Layer layer_of(std::uint64_t id, model::LayerKind kind) {
    model::Layer layer;
    layer.id = id;
    layer.name = fmt::format("Layer {}", id);
    layer.kind = std::move(kind);
    return layer;
}

model::Layer image_layer(std::uint64_t id, std::uint64_t asset_id) {
    return layer_of(id, model::Image{.asset_id = asset_id, .mask = {}, .clip = nullptr, .source_rect = std::nullopt});
}

model::Asset asset_of(std::uint64_t id, model::AssetKind kind) {
    model::Asset asset;
    asset.id = id;
    asset.kind = kind;
    return asset;
}

std::vector<std::vector<std::uint64_t>> folder_ids(const app::panels::LayerFolderRows& rows) {
    std::vector<std::vector<std::uint64_t>> ids;
    for (const auto& folder : rows) {
        ids.emplace_back();
        for (const auto& row : folder) ids.back().push_back(row.id);
    }
    return ids;
}

TEST(LayerFolderRows, LayersGoByKindAndImagesByTheirAsset) {
    model::Story story;
    model::Asset hero = asset_of(1, model::AssetKind::Character);
    const model::Asset street = asset_of(2, model::AssetKind::Background);
    const model::Asset sketch = asset_of(3, model::AssetKind::Background);
    const model::Asset photo = asset_of(4, model::AssetKind::Image);
    hero.character.references.push_back({.asset_id = 3, .label = "Pose", .notes = {}});
    story.assets = {hero, street, sketch, photo};

    model::Chapter chapter;
    chapter.layers = {layer_of(10, model::Text{}),   image_layer(11, 1), image_layer(12, 2),
                      image_layer(13, 3),             image_layer(14, 4), image_layer(15, 99),
                      layer_of(16, model::Stroke{}), layer_of(17, model::Shape{}),
                      layer_of(18, model::Effect{}), layer_of(19, model::Text{})};
    const std::vector<std::vector<std::uint64_t>> expected{{10, 19}, {11, 13}, {12}, {14, 15}, {16}, {17}, {18}};
    EXPECT_EQ(folder_ids(app::panels::layer_folder_rows(story, chapter)), expected);
}

class LayerFolders : public test_support::PanelTest {
protected:
    model::Chapter& chapter() { return state->story.chapters[0]; }
};

TEST_F(LayerFolders, OnlyFoldersWithLayersShowInTheirOrderWithCounts) {
    chapter().layers = {layer_of(500, model::Stroke{}), layer_of(501, model::Text{})};
    frames(2);
    const auto text = find_painted("Bubbles & text  1", "inspector");
    const auto strokes = find_painted("Brush strokes  1", "inspector");
    ASSERT_TRUE(text);
    ASSERT_TRUE(strokes);
    EXPECT_LT(text->Min.y, strokes->Min.y);
    for (const char* name : {"Characters", "Backgrounds", "Images", "Shapes", "Effects"}) {
        EXPECT_FALSE(painted(name, "inspector")) << name;
    }
    EXPECT_TRUE(painted("Layer 500", "inspector"));
}

TEST_F(LayerFolders, AnEmptyChapterShowsNoLayers) {
    chapter().layers.clear();
    frames(2);
    EXPECT_TRUE(painted("Layers", "inspector"));
    EXPECT_TRUE(painted("No layers", "inspector"));
}

TEST_F(LayerFolders, HeadersToggleAndTheMenuCollapsesEveryFolder) {
    chapter().layers = {layer_of(500, model::Stroke{}), layer_of(501, model::Text{})};
    frames(2);
    click_text("Brush strokes  1", "inspector");
    frames(1);
    EXPECT_FALSE(painted("Layer 500", "inspector"));
    EXPECT_TRUE(painted("Layer 501", "inspector"));
    EXPECT_FALSE(app::panels::layer_folder_open(*state, chapter().id, 4));

    click_text("Layer actions", "inspector");
    click_text("Collapse layer folders", "##Popup");
    frames(1);
    for (std::size_t folder = 0; folder < app::panels::layer_folder_count; ++folder) {
        EXPECT_FALSE(app::panels::layer_folder_open(*state, chapter().id, folder)) << folder;
    }
    EXPECT_FALSE(painted("Layer 501", "inspector"));

    chapter().layers.push_back(layer_of(502, model::Stroke{}));
    frames(2);
    EXPECT_TRUE(painted("Brush strokes  2", "inspector"));
    EXPECT_FALSE(painted("Layer 502", "inspector")) << "a closed folder stays closed";

    // Another chapter and another story start with their own, open folders.
    EXPECT_TRUE(app::panels::layer_folder_open(*state, chapter().id + 1000, 4));
    ++state->story_generation;
    EXPECT_TRUE(app::panels::layer_folder_open(*state, chapter().id, 4));
}

TEST_F(LayerFolders, ClickingARowSelectsTheLayer) {
    chapter().layers = {layer_of(500, model::Stroke{})};
    state->selected_asset = state->story.assets[0].id;
    frames(2);
    click_text("Layer 500", "inspector");
    EXPECT_EQ(state->selected_layer, 500u);
    EXPECT_FALSE(state->selected_asset);
}

}  // namespace
