// The "Move to" list of the last background tile in the real program, with
// xdotool: the list stays inside the window, so its last entry ("Unsorted")
// can be clicked, and the background moves there.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "model/new_story.hpp"
#include "platform/program_session.hpp"
#include "story_file/story_archive.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto save_limit = std::chrono::seconds(60);
constexpr int location_count = 10;

// Where the 1280 x 760 window shows what the test uses, in pixels.
constexpr int locations_tab_x = 70, locations_tab_y = 189;  // "Locations" in the library panel
constexpr int search_x = 100, search_y = 468;               // "Search backgrounds"
constexpr int tile_x = 100, tile_y = 538;                   // the one tile the search leaves
constexpr int move_to_x = 137, move_to_y = 689;             // "Move to" in the tile's menu
// The list's last entry: with the list kept inside the 760-pixel window it
// ends just above the window's bottom edge.
constexpr int unsorted_x = 136, unsorted_y = 739;

// Ten locations; the background "Pier" is filed in the last of them.
model::Story story_with_locations() {
    model::Story story = model::new_story("Move to", 800, 6400);
    for (int i = 1; i <= location_count; ++i) {
        story.locations.push_back(
            {.id = story.next_id++, .name = "Place " + std::to_string(i), .asset_ids = {}, .profile = {}});
    }
    model::Asset pier;
    pier.id = story.next_id++;
    pier.name = "Pier";
    pier.kind = model::AssetKind::Background;
    story.locations.back().asset_ids.push_back(pier.id);
    story.assets.push_back(std::move(pier));
    return story;
}

class MoveToMenu : public test_support::StillProgramTest {};

TEST_F(MoveToMenu, TheLastEntryOfTheListOfTheLastTileCanBeClicked) {
    const fs::path path = home() / "move.inkv";
    ASSERT_TRUE(::story_file::write_story_archive(path, story_with_locations(), {}));
    start_program({path.string()});
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    ASSERT_TRUE(wait_for_still_frame(*window)) << "the story never settled";
    click(*window, locations_tab_x, locations_tab_y);
    ASSERT_TRUE(wait_for_still_frame(*window));

    // The search shows the one background, the last tile of the last location.
    click(*window, search_x, search_y);
    type("Pier");
    auto frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(window->x + tile_x), std::to_string(window->y + tile_y), "click",
                         "3"}));
    frame = wait_for_next_still_frame(*window, *frame);
    ASSERT_TRUE(frame) << "the tile's menu did not open";
    click(*window, move_to_x, move_to_y);
    frame = wait_for_next_still_frame(*window, *frame);
    ASSERT_TRUE(frame) << "the \"Move to\" list did not open";
    click(*window, unsorted_x, unsorted_y);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("ctrl+s");

    // Saved with the background unsorted: the last entry was inside the window.
    const auto give_up = Clock::now() + save_limit;
    bool unsorted = false;
    while (!unsorted && Clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto saved = ::story_file::read_story_archive(path);
        unsorted = saved && std::ranges::all_of(saved->story.locations, [](const model::BackgroundLocation& location) {
                       return location.asset_ids.empty();
                   });
    }
    EXPECT_TRUE(unsorted) << "\"Unsorted\" could not be clicked (or the story was not saved)";
    close_and_expect_clean_exit(*window);
}

}  // namespace
