/*
 * Tests the library panel's character, image and location lists: first the search and paging
 * helpers as plain functions, then the painted lists through the panel fixture. The fixture's
 * add_asset appends an asset with the next free id and can store a small grey PNG in image_store
 * under that id, which gives the tile an image. Tests set library_tab, selection and search_text
 * on state directly and run frames before reading or clicking painted text. The later tests drive
 * tile clicks, a double click, a drag payload and a drop onto the canvas page, and check the
 * layers and selection each one leaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/library_search/library_search.hpp"
#include "app/panels/asset_tile.hpp"
#include "app/panels/character_list.hpp"
#include "app/panels/panel_fixture.hpp"
#include "compositor/test_images.hpp"

namespace {

using test_support::find_painted;
using test_support::painted;

model::Asset asset(std::uint64_t id, std::string name, model::AssetKind kind) {
    model::Asset a;
    a.id = id;
    a.name = std::move(name);
    a.kind = kind;
    return a;
}

// The character search takes a lowercased query, while matching_assets below gets the raw text and
// has to fold case itself, as "RAINY" finding "Rainy Street" shows.
std::vector<std::uint64_t> character_ids(const std::vector<model::Asset>& assets, std::string_view search) {
    std::vector<std::uint64_t> ids;
    for (const auto& entry :
         app::library_search::matching_characters(assets, app::library_search::lowercase(search))) {
        ids.push_back(entry.id);
    }
    return ids;
}

std::vector<std::uint64_t> image_ids(const std::vector<model::Asset>& assets, std::string_view search) {
    std::vector<std::uint64_t> ids;
    for (const model::Asset& a : app::library_search::matching_assets(assets, model::AssetKind::Image, search)) {
        ids.push_back(a.id);
    }
    return ids;
}

// An empty search lists every character in story order. Matching ignores case, non-ASCII letters
// included, and looks at name, tagline and role one field at a time, so "courier s" finds nothing.
// An image named "Mira's coat" is never a character result.
TEST(LibrarySearch, CharactersAreFoundByNameTaglineOrRoleInAnyCase) {
    std::vector<model::Asset> assets{asset(1, "Mira", model::AssetKind::Character),
                                     asset(2, "Ödön", model::AssetKind::Character),
                                     asset(3, "Mira's coat", model::AssetKind::Image)};
    assets[0].character.tagline = "quiet courier";
    assets[1].character.role = "Station Master";
    const struct {
        const char* search;
        std::vector<std::uint64_t> ids;
    } cases[] = {
        {"", {1, 2}},         {"MIRA", {1}},     {"QUIET COURIER", {1}}, {"master", {2}},
        {"ÖDÖN", {2}},        {"courier s", {}}, {"coat", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(character_ids(assets, c.search), c.ids);
    }
}

// Only Image assets are searched, and only by name: the background is left out, and Umbrella's
// "rainy" notes and prompt do not make it match.
TEST(LibrarySearch, ImagesAreFoundByNameOnly) {
    std::vector<model::Asset> assets{asset(1, "Rainy Street", model::AssetKind::Image),
                                     asset(2, "rainy station", model::AssetKind::Background),
                                     asset(3, "Umbrella", model::AssetKind::Image)};
    assets[2].notes = "rainy";
    assets[2].prompt = "rainy";
    EXPECT_EQ(image_ids(assets, "RAINY"), (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(image_ids(assets, ""), (std::vector<std::uint64_t>{1, 3}));
    EXPECT_TRUE(image_ids(assets, "cloud").empty());
}

// 40 + 2 × 42 = 124 pixels of room gives two rows, and 10 pixels still gives one, so a page never
// has zero rows. The page count rounds up: 5 characters at 2 per page is 3 pages, 4 is 2.
TEST(CharacterPaging, RowsAndPagesFollowTheRoomLeft) {
    EXPECT_EQ(app::panels::character_rows_per_page(40.0f + 2 * 42.0f), 2u);
    EXPECT_EQ(app::panels::character_rows_per_page(10.0f), 1u);
    EXPECT_EQ(app::panels::character_page_count(5, 2), 3u);
    EXPECT_EQ(app::panels::character_page_count(4, 2), 2u);
}

class LibraryLists : public test_support::PanelTest {
protected:
    // Appends an asset with the next id from next_id; with_image stores an 8 × 4 grey PNG under
    // that id and sets the matching width and height.
    std::uint64_t add_asset(std::string name, model::AssetKind kind, bool with_image) {
        model::Asset a = asset(state->story.next_id++, std::move(name), kind);
        if (with_image) {
            const auto png = test_images::flat_grey_png(8, 4, 120);
            a.width = 8;
            a.height = 4;
            state->image_store[a.id] = std::make_shared<const std::vector<std::uint8_t>>(png);
        }
        state->story.assets.push_back(std::move(a));
        return state->story.assets.back().id;
    }
};

// The character list and its "+ Character" button appear only once a character is selected; "‹ All
// characters" clears the selection.
TEST_F(LibraryLists, CharacterListIsShownOnlyWithACharacterSelected) {
    state->library_tab = app::LibraryTab::Characters;
    frames(2);
    EXPECT_FALSE(painted("+ Character", "library"));
    state->selected_asset = state->story.assets.front().id;  // Mira
    frames(2);
    EXPECT_TRUE(painted("+ Character", "library"));
    EXPECT_TRUE(painted("Mira", "library"));
    click_text("‹ All characters", "library");
    EXPECT_FALSE(state->selected_asset);
}

TEST_F(LibraryLists, CharacterPagesStartAgainForANewSearch) {
    // Thirty extra characters make the list run past one page.
    for (int i = 0; i < 30; ++i) add_asset(fmt::format("Walker {:02}", i), model::AssetKind::Character, false);
    state->library_tab = app::LibraryTab::Characters;
    state->selected_asset = state->story.assets.front().id;
    frames(2);
    const auto first = find_painted("1 / ", "library");
    ASSERT_TRUE(first) << "the list needs more than one page";
    click_text("›", "library");
    frames(1);
    EXPECT_TRUE(painted("2 / ", "library"));
    // Any new search sends the list back to page 1.
    state->search_text = "WALKER";
    frames(2);
    EXPECT_TRUE(painted("1 / ", "library"));
    EXPECT_FALSE(painted("Mira", "library"));
    state->search_text = "nobody";
    frames(2);
    EXPECT_TRUE(painted("No results", "library"));
}

TEST_F(LibraryLists, NewCharacterIsRefusedAtTheAssetLimit) {
    state->library_tab = app::LibraryTab::Characters;
    state->selected_asset = state->story.assets.front().id;
    while (state->story.assets.size() < 4096) add_asset("Filler", model::AssetKind::Image, false);
    frames(2);
    click_text("+ Character", "library");
    EXPECT_FALSE(state->dialog);
    hover_text("+ Character", "library");
    EXPECT_TRUE(painted("This story has reached its asset limit"));
}

// "No images" shows for an empty tab and for a search that matches nothing; tiles without a stored
// image still list by name.
TEST_F(LibraryLists, ImagesTabListsTilesAndSaysWhenNoneMatch) {
    state->library_tab = app::LibraryTab::Images;
    frames(2);
    EXPECT_TRUE(painted("No images", "library"));
    add_asset("Harbour view", model::AssetKind::Image, true);
    add_asset("Ticket", model::AssetKind::Image, false);
    frames(2);
    EXPECT_TRUE(painted("Harbour view", "library"));
    EXPECT_TRUE(painted("Ticket", "library"));
    state->search_text = "harbour";
    frames(2);
    EXPECT_FALSE(painted("Ticket", "library"));
    state->search_text = "nothing";
    frames(2);
    EXPECT_TRUE(painted("No images", "library"));
}

// A left click selects the asset and clears the layer selection. A right click selects first, then
// opens the menu. A double click places the asset as a new layer named after it, selected.
TEST_F(LibraryLists, TileClicksSelectPlaceAndOpenTheMenu) {
    const std::uint64_t harbour = add_asset("Harbour view", model::AssetKind::Image, true);
    state->library_tab = app::LibraryTab::Images;
    state->selected_layer = 3;
    frames(2);
    click_text("Harbour view", "library");
    EXPECT_EQ(state->selected_asset, harbour);
    EXPECT_FALSE(state->selected_layer);

    state->selected_asset.reset();
    frames(1);
    click_text("Harbour view", "library", GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(state->selected_asset, harbour) << "a right click selects before the menu shows";
    EXPECT_TRUE(painted("Pin reference"));
    // Escape closes the menu so the double click below reaches the tile.
    driver.harness.press_key(GLFW_KEY_ESCAPE);
    frame();
    driver.harness.release_key(GLFW_KEY_ESCAPE);
    frames(2);

    const std::size_t layers = state->story.chapters[0].layers.size();
    const auto tile = find_painted("Harbour view", "library");
    ASSERT_TRUE(tile);
    double_click_at(tile->GetCenter());
    ASSERT_EQ(state->story.chapters[0].layers.size(), layers + 1);
    EXPECT_EQ(state->story.chapters[0].layers.back().name, "Harbour view");
    EXPECT_EQ(state->selected_layer, state->story.chapters[0].layers.back().id);
}

// A drag carries the asset id as an 8-byte payload of asset_payload_type and shows a floating
// window named after the id, centred on the pointer. Releasing it must not count as a click that
// selects.
TEST_F(LibraryLists, DraggingATileCarriesTheAssetId) {
    const std::uint64_t harbour = add_asset("Harbour view", model::AssetKind::Image, true);
    state->library_tab = app::LibraryTab::Images;
    frames(2);
    const auto tile = find_painted("Harbour view", "library");
    ASSERT_TRUE(tile);
    driver.harness.move_pointer(tile->GetCenter());
    frame();
    driver.harness.press_button();
    frame();
    driver.harness.move_pointer({tile->GetCenter().x + 200.0f, tile->GetCenter().y + 40.0f});
    frames(2);
    const ImGuiPayload* payload = ImGui::GetDragDropPayload();
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(payload->IsDataType(app::panels::asset_payload_type));
    ASSERT_EQ(payload->DataSize, static_cast<int>(sizeof(std::uint64_t)));
    EXPECT_EQ(*static_cast<const std::uint64_t*>(payload->Data), harbour);
    const ImGuiWindow* floating = window(fmt::format("##asset_drag_{}", harbour).c_str());
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->Active);
    EXPECT_NEAR(floating->Pos.x + floating->Size.x * 0.5f, tile->GetCenter().x + 200.0f, 1.0f);
    driver.harness.release_button();
    frames(2);
    EXPECT_FALSE(state->selected_asset) << "the end of a drag is not a click";
}

// The drop point is turned into story units by dividing by zoom, the page width over the chapter
// width. With an 800-pixel page over a 1600-unit chapter the zoom is 0.5, so a drop 400 pixels
// right of the page's left edge places the layer at x 800.
TEST_F(LibraryLists, ATileDroppedOnTheCanvasPlacesItsImageAtTheDropPoint) {
    const std::uint64_t harbour = add_asset("Harbour view", model::AssetKind::Image, true);
    state->library_tab = app::LibraryTab::Images;
    frames(3);
    const auto tile = find_painted("Harbour view", "library");
    ASSERT_TRUE(tile);
    const app::ScreenRect page = state->canvas_page_rect;
    ASSERT_FALSE(page.is_empty());
    const ImVec2 drop{page.min_x + page.width() * 0.5f, page.min_y + 120.0f};
    const std::size_t layers = state->story.chapters[0].layers.size();

    // Pressed on the tile, dragged over the page in a few moves (the first
    // ones still over the tile), let go there.
    driver.harness.move_pointer(tile->GetCenter());
    frame();
    driver.harness.press_button();
    frames(4);  // the press may rest a few frames before the pointer moves
    // The first two steps stay over the tile.
    for (const float share : {0.03f, 0.06f, 0.3f, 0.7f, 1.0f}) {
        driver.harness.move_pointer({tile->GetCenter().x + (drop.x - tile->GetCenter().x) * share,
                                     tile->GetCenter().y + (drop.y - tile->GetCenter().y) * share});
        frame();
    }
    driver.harness.release_button();
    frames(2);

    ASSERT_EQ(state->story.chapters[0].layers.size(), layers + 1);
    const model::Layer& placed = state->story.chapters[0].layers.back();
    ASSERT_TRUE(std::holds_alternative<model::Image>(placed.kind));
    EXPECT_EQ(std::get<model::Image>(placed.kind).asset_id, harbour);
    const float zoom = page.width() / static_cast<float>(state->story.chapters[0].width);
    EXPECT_NEAR(placed.x, (drop.x - page.min_x) / zoom, 1.0f);
    EXPECT_NEAR(placed.y, (drop.y - page.min_y) / zoom, 1.0f);
    EXPECT_EQ(state->selected_layer, placed.id);
    EXPECT_EQ(ImGui::GetDragDropPayload(), nullptr);
}

// A background filed under a location selects and keeps that location open; an unsorted one
// selects and clears open_location.
TEST_F(LibraryLists, BackgroundTileOpensItsLocation) {
    const std::uint64_t pier = add_asset("Pier", model::AssetKind::Background, false);
    const std::uint64_t station = state->story.assets[1].id;  // the sample's unsorted background
    // Pier is filed under a new "Harbour" location.
    state->story.locations.push_back({.id = state->story.next_id++, .name = "Harbour", .asset_ids = {pier}, .profile = {}});
    state->library_tab = app::LibraryTab::Locations;
    state->open_location = state->story.locations[0].id;
    state->search_text = "p";  // shows every section open
    frames(2);
    click_text("Pier", "library");
    EXPECT_EQ(state->selected_asset, pier);
    EXPECT_EQ(state->open_location, state->story.locations[0].id);
    state->search_text = "station";
    frames(2);
    click_text("Rainy station", "library");
    EXPECT_EQ(state->selected_asset, station);
    EXPECT_FALSE(state->open_location) << "an unsorted background opens the gallery";
}

}  // namespace
