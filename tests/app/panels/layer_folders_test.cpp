/*
 * Tests how the inspector groups a chapter's layers into folders: first the grouping function on a
 * hand-built story, then the painted list through the panel fixture. The helpers build layers,
 * image layers and assets with only the fields the grouping reads, and folder_ids turns the result
 * into id lists that compare easily. The fixture places its header-button and eye targets by fixed
 * offsets from the painted "Layers" heading and row names, so a layout change there moves them.
 * Folder open state is keyed by chapter id and folder index and starts over when story_generation
 * changes.
 */
#include "app/panels/layer_folders.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/panels/panel_fixture.hpp"

namespace {

using test_support::find_painted;
using test_support::painted;

// Names every layer "Layer <id>", which the later tests look for as painted text.
model::Layer layer_of(std::uint64_t id, model::LayerKind kind) {
    model::Layer layer;
    layer.id = id;
    layer.name = fmt::format("Layer {}", id);
    layer.kind = std::move(kind);
    return layer;
}

// An image layer that points at asset_id, with no mask, clip or source rect.
model::Layer image_layer(std::uint64_t id, std::uint64_t asset_id) {
    return layer_of(id, model::Image{.asset_id = asset_id, .mask = {}, .clip = nullptr, .source_rect = std::nullopt});
}

model::Asset asset_of(std::uint64_t id, model::AssetKind kind) {
    model::Asset asset;
    asset.id = id;
    asset.kind = kind;
    return asset;
}

// Keeps the folder order and the row order inside each folder, reducing each row to its layer id.
std::vector<std::vector<std::uint64_t>> folder_ids(const app::panels::LayerFolderRows& rows) {
    std::vector<std::vector<std::uint64_t>> ids;
    for (const auto& folder : rows) {
        ids.emplace_back();
        for (const auto& row : folder) ids.back().push_back(row.id);
    }
    return ids;
}

// Folders come in the order text, characters, backgrounds, images, strokes, shapes, effects, and
// empty ones are left out. Image layers go by their asset's kind, with one exception traced below.
// Folder indices follow this order, so index 0 is text and index 4 is brush strokes, as the later
// tests use.
TEST(LayerFolderRows, LayersGoByKindAndImagesByTheirAsset) {
    model::Story story;
    model::Asset hero = asset_of(1, model::AssetKind::Character);
    const model::Asset street = asset_of(2, model::AssetKind::Background);
    const model::Asset sketch = asset_of(3, model::AssetKind::Background);
    const model::Asset photo = asset_of(4, model::AssetKind::Image);
    // The character refers to asset 3, so layer 13, though its asset is a background, goes into
    // the characters folder with 11.
    hero.character.references.push_back({.asset_id = 3, .label = "Pose", .notes = {}});
    story.assets = {hero, street, sketch, photo};

    model::Chapter chapter;
    chapter.layers = {layer_of(10, model::Text{}),   image_layer(11, 1), image_layer(12, 2),
                      image_layer(13, 3),             image_layer(14, 4), image_layer(15, 99),
                      layer_of(16, model::Stroke{}), layer_of(17, model::Shape{}),
                      layer_of(18, model::Effect{}), layer_of(19, model::Text{})};
    // Top-most first, the reverse of drawing order.
    const std::vector<std::vector<std::uint64_t>> expected{{19, 10}, {13, 11}, {12}, {15, 14}, {16}, {17}, {18}};
    // Layer 12 (an unreferenced background) sits alone, and 15, whose asset 99 is not in the
    // story, joins the images folder with 14.
    EXPECT_EQ(folder_ids(app::panels::layer_folder_rows(story, chapter)), expected);
}

// Fixture that finds the header buttons and row eyes by offsets from painted text.
class LayerFolders : public test_support::PanelTest {
protected:
    model::Chapter& chapter() { return state->story.chapters[0]; }

    // The header buttons stand at the right of the "Layers" heading:
    // "Layer actions", "Expand layer folders", "Collapse layer folders".
    ImVec2 header_button(int index) {
        const auto heading = find_painted("Layers", "inspector");
        EXPECT_TRUE(heading);
        const float right = ImGui::FindWindowByName("inspector")->ContentRegionRect.Max.x;
        // Buttons are 34 pixels apart, the last 15 pixels inside the right edge. With a right edge
        // at 500 the three centres are 417, 451 and 485.
        return {right - (2 - index) * 34.0f - 15.0f, heading->GetCenter().y};
    }
    ImVec2 actions_button() { return header_button(0); }
    ImVec2 collapse_button() { return header_button(2); }

    // A row's eye button lies left of its name.
    ImVec2 eye_of(std::string_view name) {
        const auto text = find_painted(name, "inspector");
        EXPECT_TRUE(text) << name;
        // The eye's centre is 26 pixels (10 + 4 + 12) left of where the name starts.
        return {text->Min.x - 10.0f - 4.0f - 12.0f, text->GetCenter().y};
    }
};

// A folder label is its name, two spaces and its row count; only folders with rows paint, text
// above brush strokes, with their rows open.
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

// The three header buttons still show their tooltips while disabled; the 40 frames let the hover
// delay pass.
TEST_F(LayerFolders, AnEmptyChapterShowsNoLayersBesideTheThreeHeaderButtons) {
    chapter().layers.clear();
    frames(2);
    EXPECT_TRUE(painted("Layers", "inspector"));
    EXPECT_TRUE(painted("No layers", "inspector"));
    const char* tips[] = {"Layer actions", "Expand layer folders", "Collapse layer folders"};
    for (int index = 0; index < 3; ++index) {
        hover(header_button(index));
        frames(40);
        EXPECT_TRUE(painted(tips[index], "##Tooltip")) << "hover text, shown while disabled too: " << tips[index];
    }
}

// With no layer selected the actions button opens nothing; once a layer of this chapter is
// selected it opens that layer's object menu.
TEST_F(LayerFolders, LayerActionsIsEnabledOnlyForASelectedLayerOfThisChapter) {
    chapter().layers = {layer_of(500, model::Stroke{})};
    state->selected_layer.reset();
    frames(2);
    click_at(actions_button());
    EXPECT_FALSE(painted("Delete", "##Popup"));

    state->selected_layer = 500;
    frames(2);
    click_at(actions_button());
    EXPECT_TRUE(painted("Delete", "##Popup")) << "the object menu of the selected layer";
}

// A left click on the eye flips visibility as one undo step and keeps the selection. A right click
// selects and opens the menu without flipping.
TEST_F(LayerFolders, TheEyeHidesWithoutSelectingAndItsRightClickSelectsWithTheMenu) {
    chapter().layers = {layer_of(500, model::Stroke{}), layer_of(501, model::Stroke{})};
    state->selected_layer = 501;
    frames(30);
    const bool dirty = state->dirty;
    click_at(eye_of("Layer 500"));
    EXPECT_FALSE(chapter().layers[0].visible);
    EXPECT_EQ(state->selected_layer, 501u) << "hiding does not select";
    // The story may already be dirty, so only the pair is checked.
    EXPECT_TRUE(state->dirty || dirty);
    EXPECT_EQ(state->undo.size(), 1u);

    click_at(eye_of("Layer 500"), GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(state->selected_layer, 500u);
    EXPECT_TRUE(painted("Delete", "##Popup"));
    EXPECT_FALSE(chapter().layers[0].visible) << "a right click flips nothing";
}

// A right click on a row selects its layer and opens that layer's object
// menu, though the selection changes the properties above the list and so
// moves the list under the pointer.
TEST_F(LayerFolders, ARightClickOnARowOpensTheMenuOfItsLayerWhereverTheListMoves) {
    model::Layer bubble = layer_of(500, model::Text{});
    std::get<model::Text>(bubble.kind).bubble = true;
    chapter().layers = {layer_of(501, model::Shape{}), layer_of(502, model::Stroke{}), bubble};
    const struct {
        const char* name;
        std::optional<std::uint64_t> selected;
        std::uint64_t target;
        bool on_eye;
        bool bubble;  // the target is the speech bubble, whose menu offers "Add linked bubble"
    } cases[] = {
        {"nothing selected, the name", std::nullopt, 502, false, false},
        {"nothing selected, the eye", std::nullopt, 502, true, false},
        {"a text layer selected", 500, 502, false, false},
        {"a stroke selected, a text layer's eye", 502, 500, true, true},
        {"a shape selected, the text layer", 501, 500, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with every layer visible, so the Hide check below sees only this case's
        // change.
        for (model::Layer& layer : chapter().layers) layer.visible = true;
        state->selected_layer = c.selected;
        frames(30);
        const std::string name = fmt::format("Layer {}", c.target);
        const auto row = find_painted(name, "inspector");
        ASSERT_TRUE(row);
        click_at(c.on_eye ? eye_of(name) : row->GetCenter(), GLFW_MOUSE_BUTTON_RIGHT);
        frames(30);
        EXPECT_EQ(state->selected_layer, c.target);
        EXPECT_FALSE(state->blank_menu.open);
        EXPECT_FALSE(painted("Undo", "##Popup")) << "the blank-area menu";
        EXPECT_EQ(painted("Add linked bubble", "##Popup"), c.bubble) << "the menu of this layer's kind";
        // The menu acts on its own layer.
        const auto hide = test_support::find_painted_run("Hide", "##Popup");
        ASSERT_TRUE(hide);
        click_at(hide->GetCenter());
        for (const model::Layer& layer : chapter().layers) {
            EXPECT_EQ(layer.visible, layer.id != c.target) << layer.name;
        }
    }
}

// A locked row's tooltip reads "<name> · Locked", and clicking it still selects without touching
// the story.
TEST_F(LayerFolders, ALockedRowShowsItsNameAndLockedInItsTooltipAndStillSelects) {
    model::Layer locked = layer_of(500, model::Stroke{});
    locked.locked = true;
    chapter().layers = {locked};
    frames(30);
    hover_text("Layer 500", "inspector");
    frames(30);
    EXPECT_TRUE(painted("Layer 500 · Locked", "##Tooltip"));
    click_text("Layer 500", "inspector");
    EXPECT_EQ(state->selected_layer, 500u);
    EXPECT_FALSE(state->dirty) << "selecting changes nothing in the story";
}

// A header click closes its folder. The collapse button closes every folder that has rows; folders
// with no rows are not written and still read as open. A layer added to a closed folder stays
// hidden, while an unknown chapter or a new story_generation reads as open.
TEST_F(LayerFolders, HeadersToggleAndTheMenuCollapsesEveryFolder) {
    chapter().layers = {layer_of(500, model::Stroke{}), layer_of(501, model::Text{})};
    frames(2);
    click_text("Brush strokes  1", "inspector");
    frames(30);
    EXPECT_FALSE(painted("Layer 500", "inspector"));
    EXPECT_TRUE(painted("Layer 501", "inspector"));
    EXPECT_FALSE(app::panels::layer_folder_open(*state, chapter().id, 4));

    click_at(collapse_button());
    frames(30);
    for (const std::size_t folder : {0u, 4u}) {
        EXPECT_FALSE(app::panels::layer_folder_open(*state, chapter().id, folder)) << folder;
    }
    EXPECT_TRUE(app::panels::layer_folder_open(*state, chapter().id, 2)) << "only folders with rows are written";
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

// Selecting a layer from its row clears the asset selection.
TEST_F(LayerFolders, ClickingARowSelectsTheLayer) {
    chapter().layers = {layer_of(500, model::Stroke{})};
    state->selected_asset = state->story.assets[0].id;
    frames(2);
    click_text("Layer 500", "inspector");
    EXPECT_EQ(state->selected_layer, 500u);
    EXPECT_FALSE(state->selected_asset);
}

}  // namespace
