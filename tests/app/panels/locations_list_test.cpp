/*
 * Tests the Locations tab of the library: its sections (one per location plus Unsorted), how they
 * filter by search, and which of them start open. It also tests the folder, more and Move to
 * menus. The constructor selects the Locations tab, and add_background and add_location grow the
 * sample story with fresh ids from next_id. section_names flattens filtered_location_sections into
 * "name shown/count" strings so that a whole filter result can be compared in one expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/panels/locations_list.hpp"
#include "app/panels/panel_fixture.hpp"

namespace {

using test_support::find_painted;
using test_support::painted;

class LocationsList : public test_support::PanelTest {
protected:
    LocationsList() { state->library_tab = app::LibraryTab::Locations; }

    std::uint64_t add_background(std::string name) {
        model::Asset asset;
        asset.id = state->story.next_id++;
        asset.name = std::move(name);
        asset.kind = model::AssetKind::Background;
        state->story.assets.push_back(asset);
        return asset.id;
    }

    std::uint64_t add_location(std::string name, std::vector<std::uint64_t> backgrounds) {
        const std::uint64_t id = state->story.next_id++;
        state->story.locations.push_back({.id = id, .name = std::move(name), .asset_ids = std::move(backgrounds),
                                          .profile = {}});
        return id;
    }

    // Each entry holds the section name, then how many of its backgrounds match the search over
    // how many it holds.
    std::vector<std::string> section_names(std::string_view search) {
        std::vector<std::string> names;
        for (const auto& s : app::panels::filtered_location_sections(*state, search)) {
            names.push_back(fmt::format("{} {}/{}", s.section.name, s.shown.size(), s.count));
        }
        return names;
    }
};

// Erasing the sample's background (assets index 1) leaves Unsorted empty. With no locations, the
// All locations row and an open Unsorted section with 0 items are painted.
TEST_F(LocationsList, WithoutLocationsOnlyUnsortedShows) {
    state->story.assets.erase(state->story.assets.begin() + 1);  // the sample's background
    frames(2);
    EXPECT_TRUE(painted("All locations", "library"));
    EXPECT_TRUE(painted("Unsorted  0", "library"));
    EXPECT_TRUE(app::panels::location_section_open(*state, std::nullopt));
}

TEST_F(LocationsList, SectionsFilterByLocationOrBackgroundName) {
    const std::uint64_t pier = add_background("Pier at dusk");
    const std::uint64_t crane = add_background("Crane");
    add_location("Harbour", {pier, crane});
    add_location("Market", {});
    // The sample already puts one background in Unsorted. A location-name match shows all of that
    // location's backgrounds, and a background match shows only the matching ones. Matching
    // ignores case. A section with no hit drops out unless its own name matches, as Market does
    // for "a". A search matching nothing gives no sections.
    const struct {
        const char* search;
        std::vector<std::string> sections;
    } cases[] = {
        {"", {"Harbour 2/2", "Market 0/0", "Unsorted 1/1"}},
        {"HARBOUR", {"Harbour 2/2"}},
        {"dusk", {"Harbour 1/2"}},
        {"a", {"Harbour 2/2", "Market 0/0", "Unsorted 1/1"}},
        {"zebra", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(section_names(c.search), c.sections);
    }
}

// Entering the tab from another tab drops the open location. The + Location button is then absent,
// and + Import files into Unsorted. Clicking the Harbour header opens it, which brings back +
// Location and points + Import at Harbour.
TEST_F(LocationsList, EnteringTheTabShowsTheGalleryAndUnsortedHighlighted) {
    const std::uint64_t harbour = add_location("Harbour", {});
    state->library_tab = app::LibraryTab::Chapters;
    state->open_location = harbour;
    frames(2);
    click_text("Locations", "library");
    EXPECT_FALSE(state->open_location);
    frames(1);
    EXPECT_FALSE(painted("+ Location", "library"));
    hover_text("+ Import", "library");
    EXPECT_TRUE(painted("Add images to Unsorted"));
    EXPECT_FALSE(app::panels::location_section_open(*state, harbour)) << "only Unsorted and the open location start open";

    click_text("Harbour  0", "library");
    EXPECT_EQ(state->open_location, harbour);
    EXPECT_TRUE(app::panels::location_section_open(*state, harbour));
    frames(1);
    EXPECT_TRUE(painted("+ Location", "library"));
    hover_text("+ Import", "library");
    EXPECT_TRUE(painted("Add images to Harbour"));
}

// Pier is not painted because Harbour starts closed. Collapsing Unsorted from its menu closes the
// same section that the list draws, so the sample's background disappears. A right click on
// Harbour first makes it the open location, yet the menu offers Expand because the list still
// draws it closed.
TEST_F(LocationsList, TheFolderMenuReadsTheSameOpenStateAsTheList) {
    const std::uint64_t harbour = add_location("Harbour", {add_background("Pier")});
    frames(2);
    EXPECT_FALSE(painted("Pier", "library")) << "a location that is not open starts closed";

    click_text("Unsorted  1", "library", GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_TRUE(painted("Collapse"));
    EXPECT_FALSE(painted("Rename")) << "Unsorted cannot be renamed";
    click_text("Collapse", "##Popup");
    frames(1);
    EXPECT_FALSE(app::panels::location_section_open(*state, std::nullopt));
    EXPECT_FALSE(painted("Rainy station", "library"));

    state->open_location.reset();
    frames(1);
    click_text("Harbour  1", "library", GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(state->open_location, harbour) << "a right click opens the location before its menu";
    EXPECT_TRUE(painted("Expand")) << "the list draws it closed, so the menu offers to expand it";
    click_text("Expand", "##Popup");
    frames(1);
    EXPECT_TRUE(painted("Pier", "library"));
}

// Clicking the more button and then Rename fills location_name_dialog with the location's id and
// its current name.
TEST_F(LocationsList, RenameFromTheMoreMenuOpensTheNameDialog) {
    const std::uint64_t harbour = add_location("Harbour", {});
    frames(2);
    click_text("…", "library");
    click_text("Rename", "##Popup");
    ASSERT_TRUE(state->location_name_dialog);
    EXPECT_EQ(state->location_name_dialog->location, harbour);
    EXPECT_EQ(state->location_name_dialog->name, "Harbour");
}

// An open_location that names no location is cleared within one frame.
TEST_F(LocationsList, AVanishedOpenLocationShowsTheGallery) {
    state->open_location = 987654;
    frames(1);
    EXPECT_FALSE(state->open_location);
}

// The sample's background is selected on the Images tab so that the inspector shows its Move to
// button. Choosing Harbour files the background there, marks the story dirty and records one undo
// step.
TEST_F(LocationsList, MoveToListsUnsortedAndEveryLocation) {
    const std::uint64_t harbour = add_location("Harbour", {});
    const std::uint64_t station = state->story.assets[1].id;
    state->selected_asset = station;
    state->library_tab = app::LibraryTab::Images;  // the inspector shows the background
    frames(2);
    click_text("Move to", "inspector");
    EXPECT_TRUE(painted("Unsorted"));
    click_text("Harbour", "##Popup");
    EXPECT_EQ(state->story.locations[0].asset_ids, (std::vector<std::uint64_t>{station}));
    EXPECT_TRUE(state->dirty);
    EXPECT_EQ(state->undo.size(), 1u);
    (void)harbour;
}

}  // namespace
