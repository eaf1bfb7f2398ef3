/*
 * Calls move_background_with_undo directly on an AppState holding the sample story, with no
 * window. It moves a background into a location, between locations or back to unsorted (nullopt).
 * Each real change adds one undo step, marks the story dirty and opens the target. A move that
 * changes nothing records nothing. Refusals return an error message and leave the story, undo and
 * dirty as they were. The fixture adds Harbour, then Market, so they sit at indices 0 and 1.
 */
#include "app/location_workspace/move_background_with_undo.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "model/sample_story.hpp"

namespace {

using app::location_workspace::move_background_with_undo;

class MoveBackground : public ::testing::Test {
protected:
    MoveBackground() {
        state.story = model::sample_story();
        station = state.story.assets[1].id;  // the sample's background, in no location
        harbour = add_location("Harbour", {});
        market = add_location("Market", {});
    }

    std::uint64_t add_location(std::string name, std::vector<std::uint64_t> backgrounds) {
        const std::uint64_t id = state.story.next_id++;
        state.story.locations.push_back(
            {.id = id, .name = std::move(name), .asset_ids = std::move(backgrounds), .profile = {}});
        return id;
    }

    // Takes a position in story.locations, not an id: 0 is Harbour and 1 is Market.
    [[nodiscard]] const std::vector<std::uint64_t>& images(std::size_t location) const {
        return state.story.locations[location].asset_ids;
    }

    app::AppState state;
    std::uint64_t station = 0;
    std::uint64_t harbour = 0;
    std::uint64_t market = 0;
};

// Clearing undo and dirty after the first move leaves the move from Harbour to Market as the only
// recorded step. Undoing it puts station back in Harbour.
TEST_F(MoveBackground, MovingBetweenLocationsIsOneUndoStep) {
    ASSERT_TRUE(move_background_with_undo(state, station, harbour));
    state.undo.clear();
    state.dirty = false;

    ASSERT_TRUE(move_background_with_undo(state, station, market));
    EXPECT_TRUE(images(0).empty());
    EXPECT_EQ(images(1), std::vector<std::uint64_t>{station});
    EXPECT_EQ(state.open_location, market);
    EXPECT_TRUE(state.dirty);
    EXPECT_EQ(state.undo.size(), 1u);

    app::history::undo(state);
    EXPECT_EQ(images(0), std::vector<std::uint64_t>{station});
    EXPECT_TRUE(images(1).empty());
}

// Both no-op moves succeed, one already unsorted and one already in Harbour. Neither adds an undo
// step, marks the story dirty or advances edit_generation.
TEST_F(MoveBackground, AMoveThatChangesNothingRecordsNothing) {
    ASSERT_TRUE(move_background_with_undo(state, station, std::nullopt)) << "already unsorted";
    EXPECT_TRUE(state.undo.empty());
    ASSERT_TRUE(move_background_with_undo(state, station, harbour));
    state.undo.clear();
    state.dirty = false;
    const std::uint64_t generation = state.edit_generation;

    ASSERT_TRUE(move_background_with_undo(state, station, harbour)) << "dropped where it already is";
    EXPECT_TRUE(state.undo.empty());
    EXPECT_FALSE(state.dirty);
    EXPECT_EQ(state.edit_generation, generation);
    EXPECT_EQ(images(0), std::vector<std::uint64_t>{station});
}

// Moving to unsorted clears open_location, so the gallery shows, and counts as its own undo step.
TEST_F(MoveBackground, MovingToUnsortedShowsTheGallery) {
    ASSERT_TRUE(move_background_with_undo(state, station, harbour));
    ASSERT_TRUE(move_background_with_undo(state, station, std::nullopt));
    EXPECT_TRUE(images(0).empty());
    EXPECT_FALSE(state.open_location);
    EXPECT_EQ(state.undo.size(), 2u);
}

// assets[0] is a character and 987654 is not in the story. Either as the asset gives "Choose a
// background image", and 987654 as the target gives "Location no longer exists".
TEST_F(MoveBackground, RefusalsLeaveTheStoryAsItWas) {
    const std::uint64_t mira = state.story.assets[0].id;  // a character
    const struct {
        std::uint64_t asset;
        std::optional<std::uint64_t> target;
        const char* error;
    } cases[] = {
        {mira, harbour, "Choose a background image"},
        {987654, harbour, "Choose a background image"},
        {station, 987654, "Location no longer exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const auto moved = move_background_with_undo(state, c.asset, c.target);
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.error().message(), c.error);
        EXPECT_TRUE(state.undo.empty());
        EXPECT_TRUE(images(0).empty());
        EXPECT_FALSE(state.dirty);
    }
}

}  // namespace
