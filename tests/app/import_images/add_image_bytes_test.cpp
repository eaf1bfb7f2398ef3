/*
 * Checks how add_image_bytes files decoded image bytes into the story according to the library tab
 * in view. Canvas tabs get plain images, Locations gets backgrounds, Characters gets characters or
 * their references, and Groups gets group references. A fixture builds an 800 by 1600 story with
 * the Lasso tool active and a 40 by 20 PNG. Tests then inspect assets, layers, selection, status
 * text, undo depth and the dirty flag. Undo must peel imports back in order, and refused input
 * must leave story, selection and history untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/file_test_support.hpp"
#include "app/history/history.hpp"
#include "app/import_images/add_image_bytes.hpp"
#include "model/new_story.hpp"

namespace {

using app::LibraryTab;
using app::import_images::add_image_bytes;

class AddImageBytes : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = std::make_unique<app::AppState>();
        state_->story = model::new_story("Imports", 800, 1600);
        state_->start_screen = false;
        // Lasso is set so the placement case can see the tool switch to Move.
        state_->active_tool = app::canvas::CanvasTool::Lasso;
        png_ = test_support::png_bytes(40, 20);
    }

    // Appends a bare asset under the story's next id directly, so no undo entry, status or dirty
    // flag results from it.
    std::uint64_t add_asset(model::AssetKind kind, const std::string& name) {
        model::Asset asset;
        asset.id = state_->story.next_id++;
        asset.name = name;
        asset.kind = kind;
        state_->story.assets.push_back(asset);
        return asset.id;
    }

    const model::Asset* asset_named(const std::string& name) const {
        // Looks assets up by name; when names repeat, the first match is returned.
        const auto found = std::ranges::find(state_->story.assets, name, &model::Asset::name);
        return found == state_->story.assets.end() ? nullptr : &*found;
    }

    // Placed layers are looked for only in the first chapter.
    const std::vector<model::Layer>& layers() const { return state_->story.chapters[0].layers; }

    std::unique_ptr<app::AppState> state_;
    std::vector<std::uint8_t> png_;
};

TEST_F(AddImageBytes, OnTheCanvasTabsANewImageAssetIsSelectedAndPlacedWhenAsked) {
    // SetUp is called again for each tab so every pass starts from an empty story, history and
    // selection.
    for (const LibraryTab tab : {LibraryTab::Chapters, LibraryTab::Bubbles, LibraryTab::Timeline, LibraryTab::Images}) {
        SetUp();
        state_->library_tab = tab;
        // Not asked to place: the asset is only selected, and no layer is made.
        add_image_bytes(*state_, png_, "cat.png", false, std::nullopt);
        const model::Asset* asset = asset_named("cat.png");
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->kind, model::AssetKind::Image);
        EXPECT_EQ(asset->width, 40u);
        EXPECT_EQ(asset->height, 20u);
        EXPECT_EQ(*state_->image_store.at(asset->id), png_);
        EXPECT_EQ(state_->selected_asset, asset->id);
        EXPECT_TRUE(layers().empty());
        EXPECT_TRUE(state_->dirty);
        EXPECT_EQ(state_->edit_generation, 1u);
        EXPECT_EQ(state_->status, "Imported cat.png");
        EXPECT_EQ(state_->undo.size(), 1u);

        // Asked to place at a point: a layer of the image's own 40 by 20 size goes at 120,300. The
        // layer is selected instead of the asset, and the tool becomes Move.
        add_image_bytes(*state_, png_, "dog.png", true, model::Point{120.0f, 300.0f});
        const model::Asset* placed = asset_named("dog.png");
        ASSERT_NE(placed, nullptr);
        ASSERT_EQ(layers().size(), 1u);
        const model::Layer& layer = layers()[0];
        EXPECT_EQ(std::get<model::Image>(layer.kind).asset_id, placed->id);
        EXPECT_EQ(layer.name, "dog.png");
        EXPECT_EQ(layer.x, 120.0f);
        EXPECT_EQ(layer.y, 300.0f);
        EXPECT_EQ(layer.width, 40.0f);
        EXPECT_EQ(layer.height, 20.0f);
        EXPECT_EQ(state_->selected_layer, layer.id);
        EXPECT_FALSE(state_->selected_asset);
        EXPECT_EQ(state_->active_tool, app::canvas::CanvasTool::Move);
        EXPECT_EQ(state_->status, "Imported dog.png");
        // Depth 3 is the 1 entry from cat.png plus 2 from this placed import.
        EXPECT_EQ(state_->undo.size(), 3u);  // the asset, then the placement
    }
}

// Placement is asked without a point and still makes a layer. Two undos remove it first and then
// the asset.
TEST_F(AddImageBytes, UndoRemovesThePlacementFirstAndThenTheAsset) {
    add_image_bytes(*state_, png_, "drop.png", true, std::nullopt);
    ASSERT_EQ(layers().size(), 1u);
    app::history::undo(*state_);
    EXPECT_TRUE(layers().empty());
    EXPECT_NE(asset_named("drop.png"), nullptr);
    app::history::undo(*state_);
    EXPECT_EQ(asset_named("drop.png"), nullptr);
}

// With a location open, the image becomes a Background asset listed in that location. It is still
// placed on the canvas when asked.
TEST_F(AddImageBytes, OnTheLocationsTabItBecomesABackgroundOfTheOpenLocation) {
    state_->library_tab = LibraryTab::Locations;
    model::BackgroundLocation street;
    street.id = state_->story.next_id++;
    street.name = "Street";
    state_->story.locations.push_back(street);
    state_->open_location = street.id;
    add_image_bytes(*state_, png_, "alley.png", true, std::nullopt);
    const model::Asset* background = asset_named("alley.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->kind, model::AssetKind::Background);
    EXPECT_EQ(state_->story.locations[0].asset_ids, std::vector<std::uint64_t>{background->id});
    ASSERT_EQ(layers().size(), 1u);  // placed as asked

    // An open location that is gone is forgotten, and the next one is filed nowhere.
    state_->open_location = 424242;
    // 424242 names no location, so open_location is cleared. The Background is added without being
    // listed anywhere, and locations[0] keeps its single id. Not placed, so the new asset is
    // selected.
    add_image_bytes(*state_, png_, "field.png", false, std::nullopt);
    EXPECT_FALSE(state_->open_location);
    EXPECT_EQ(asset_named("field.png")->kind, model::AssetKind::Background);
    EXPECT_EQ(state_->story.locations[0].asset_ids.size(), 1u);
    EXPECT_EQ(state_->selected_asset, asset_named("field.png")->id);
}

// With no character selected, the first import becomes a new Character asset, is selected and
// clears character_scene. With that character selected, the second becomes an Image attached as
// its reference, labelled by file name. Placement is ignored on this tab.
TEST_F(AddImageBytes, OnTheCharactersTabItIsAReferenceOfTheSelectedCharacterOrANewCharacter) {
    state_->library_tab = LibraryTab::Characters;
    state_->character_scene = "At the harbour";
    add_image_bytes(*state_, png_, "Pasted image", true, std::nullopt);
    const model::Asset* character = asset_named("Pasted image");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->kind, model::AssetKind::Character);
    EXPECT_EQ(state_->selected_asset, character->id);
    EXPECT_EQ(state_->character_scene, "");
    EXPECT_TRUE(layers().empty());  // never placed from this tab
    const std::uint64_t character_id = character->id;

    add_image_bytes(*state_, png_, "side view.png", true, std::nullopt);
    const model::Asset* reference = asset_named("side view.png");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->kind, model::AssetKind::Image);
    // Looked up again by id because the assets vector has grown since, so the earlier pointer may
    // no longer be valid.
    const auto& character_after = *std::ranges::find(state_->story.assets, character_id, &model::Asset::id);
    ASSERT_EQ(character_after.character.references.size(), 1u);
    EXPECT_EQ(character_after.character.references[0].asset_id, reference->id);
    EXPECT_EQ(character_after.character.references[0].label, "side view.png");
    EXPECT_EQ(state_->selected_asset, character_id);
    EXPECT_EQ(state_->status, "Reference added");
    EXPECT_TRUE(layers().empty());
}

// Without an open group, only a status hint is set: no asset and no undo entry. With the group
// open, the asset is added to its reference_ids.
TEST_F(AddImageBytes, OnTheGroupsTabItNeedsAnOpenGroup) {
    state_->library_tab = LibraryTab::Groups;
    add_image_bytes(*state_, png_, "crew.png", true, std::nullopt);
    EXPECT_EQ(state_->status, "Open a group to add references");
    EXPECT_TRUE(state_->story.assets.empty());
    EXPECT_TRUE(state_->undo.empty());

    model::WorldGroup crew;
    crew.id = state_->story.next_id++;
    crew.name = "Crew";
    state_->story.groups.push_back(crew);
    state_->open_group = crew.id;
    add_image_bytes(*state_, png_, "crew.png", true, std::nullopt);
    const model::Asset* reference = asset_named("crew.png");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(state_->story.groups[0].reference_ids, std::vector<std::uint64_t>{reference->id});
    EXPECT_EQ(state_->status, "Group reference added");
    EXPECT_TRUE(layers().empty());
}

// Two refusals are tried from the same start: bytes that are not PNG, JPEG or WebP, and a valid
// PNG once 1 kept asset plus 4,095 fillers reach 4,096 assets.
TEST_F(AddImageBytes, RefusalsLeaveEverythingAsItWas) {
    state_->selected_asset = add_asset(model::AssetKind::Image, "kept");
    // Baseline every case restores. Its one asset is selected, and that selection must survive
    // each refusal.
    const model::Story before = state_->story;
    const struct {
        std::vector<std::uint8_t> bytes;
        std::size_t extra_assets;
        const char* message;
    } cases[] = {
        {{'G', 'I', 'F', '8', '9', 'a'}, 0, "Could not decode image: Use a PNG, JPEG, or WebP image"},
        {png_, 4095, "This story has reached its 4,096 asset limit."},
    };
    for (const auto& c : cases) {
        state_->story = before;
        for (std::size_t i = 0; i < c.extra_assets; ++i) add_asset(model::AssetKind::Image, "filler");
        // Snapshot taken after the fillers, since add_asset changes the story itself. A refusal
        // must leave the story equal to this.
        const model::Story ready = state_->story;
        state_->error_message.reset();
        add_image_bytes(*state_, c.bytes, "broken.gif", true, std::nullopt);
        EXPECT_EQ(state_->error_message, c.message);
        EXPECT_EQ(state_->story, ready);
        EXPECT_TRUE(state_->undo.empty());
        EXPECT_EQ(state_->selected_asset, before.assets[0].id);
        // Neither the fillers nor the refusal set dirty or a status.
        EXPECT_FALSE(state_->dirty);
        EXPECT_EQ(state_->status, "");
    }
}

}  // namespace
