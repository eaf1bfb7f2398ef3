/*
 * Tests the location operations on a `model::Story`: `check_location_name`, `add_location`,
 * `rename_location`, `add_location_images` and `location_of_background`. `world_story` builds a
 * small fixed story with four assets and two locations. Every refusal case copies the story before
 * the call and requires it to be equal afterwards, so a failed operation must leave no partial
 * change. The cases cover name trimming and length limits, id allocation, the 4,096 caps on
 * locations and on images per location, and moving backgrounds between locations.
 */
#include <gtest/gtest.h>

#include <string>

#include "locations/add_location.hpp"
#include "locations/location_images.hpp"
#include "locations/location_name.hpp"
#include "model/ids.hpp"
#include "model/story.hpp"

namespace {

model::Asset asset(std::uint64_t id, model::AssetKind kind) {
    model::Asset a;
    a.id = id;
    a.name = "Asset " + std::to_string(id);
    a.kind = kind;
    return a;
}

model::BackgroundLocation location(std::uint64_t id, std::string name, std::vector<std::uint64_t> images = {}) {
    model::BackgroundLocation l;
    l.id = id;
    l.name = std::move(name);
    l.asset_ids = std::move(images);
    return l;
}

// Backgrounds 10 and 11, an image 12 and a character 13; locations 20
// ("Harbour", holding 10) and 21 ("Station", empty).
model::Story world_story() {
    model::Story story;
    // `next_id` starts at 30, above every id in use, so the first added location gets id 30.
    story.next_id = 30;
    story.assets = {asset(10, model::AssetKind::Background), asset(11, model::AssetKind::Background),
                    asset(12, model::AssetKind::Image), asset(13, model::AssetKind::Character)};
    story.locations = {location(20, "Harbour", {10}), location(21, "Station")};
    return story;
}

TEST(CheckLocationName, TrimsAndLimitsTheName) {
    struct Case {
        std::string text;
        std::string expected;  // empty: the error below
        std::string error;
    };
    // 4,096 characters are accepted once the surrounding spaces are trimmed, and 4,097 are
    // refused.
    const std::string longest(4096, 'a');
    // Ideographic space, tab and newline at the ends are trimmed, but the no-break space inside
    // the name is kept. In the last case the é takes two bytes in UTF-8, giving 4,097 bytes in
    // 4,096 characters. Its refusal shows the limit counts bytes.
    const std::vector<Case> cases{
        {"  Harbour  ", "Harbour", ""},
        {"\u3000Old\u00a0town\t\n", "Old\u00a0town", ""},
        {" \t \t", "", "Enter a location name"},
        {"", "", "Enter a location name"},
        {"  " + longest + "  ", longest, ""},
        {longest + "a", "", "Location name is too long"},
        {std::string(2048, 'b') + "\u00e9" + std::string(2047, 'b'), "", "Location name is too long"},
    };
    for (const Case& c : cases) {
        const auto name = locations::check_location_name(c.text);
        if (c.error.empty()) {
            ASSERT_TRUE(name.has_value()) << c.text;
            EXPECT_EQ(*name, c.expected);
        } else {
            ASSERT_FALSE(name.has_value()) << c.text;
            EXPECT_EQ(name.error().message(), c.error);
        }
    }
}

TEST(AddLocation, AppendsAnEmptyLocationWithTheNextId) {
    model::Story story = world_story();
    const auto id = locations::add_location(story, "  Lighthouse ");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, 30u);
    EXPECT_EQ(story.next_id, 31u);
    ASSERT_EQ(story.locations.size(), 3u);
    // The new location has the trimmed name and no images.
    EXPECT_EQ(story.locations.back(), location(30, "Lighthouse"));
}

TEST(AddLocation, RefusesWithoutChangingTheStory) {
    struct Case {
        const char* what;
        void (*prepare)(model::Story&);
        const char* name;
        const char* error;
    };
    const std::vector<Case> cases{
        {"blank name", [](model::Story&) {}, "   ", "Enter a location name"},
        {"4097th location",
         [](model::Story& s) {
             // Pads the story to 4,096 locations, with ids starting at 102, so that adding one
             // more would make the 4,097th.
             for (std::uint64_t i = s.locations.size(); i < 4096; ++i) s.locations.push_back(location(100 + i, "L"));
         },
         "More", "Too many locations"},
        {"ids exhausted", [](model::Story& s) { s.next_id = model::exhausted_next_id; }, "More",
         "Story ID space exhausted"},
    };
    for (const Case& c : cases) {
        model::Story story = world_story();
        c.prepare(story);
        // Copied before the call so that the check below can show a refused call changed nothing.
        const model::Story before = story;
        const auto id = locations::add_location(story, c.name);
        ASSERT_FALSE(id.has_value()) << c.what;
        EXPECT_EQ(id.error().message(), c.error) << c.what;
        EXPECT_EQ(story, before) << c.what;
    }
}

TEST(AddLocation, AcceptsThe4096thLocation) {
    model::Story story = world_story();
    // Pads to 4,095 locations, so the added one is the 4,096th.
    for (std::uint64_t i = story.locations.size(); i < 4095; ++i) story.locations.push_back(location(100 + i, "L"));
    EXPECT_TRUE(locations::add_location(story, "Last").has_value());
    EXPECT_EQ(story.locations.size(), 4096u);
}

TEST(RenameLocation, ReportsWhetherTheNameChanged) {
    model::Story story = world_story();
    // Renaming to a name equal to the current one after trimming succeeds but reports no change.
    auto changed = locations::rename_location(story, 20, "  Harbour\t");
    ASSERT_TRUE(changed.has_value());
    EXPECT_FALSE(*changed);

    changed = locations::rename_location(story, 20, " Old harbour ");
    ASSERT_TRUE(changed.has_value());
    EXPECT_TRUE(*changed);
    EXPECT_EQ(story.locations[0].name, "Old harbour");

    const model::Story before = story;
    // An unknown id and an empty name are both refused, and the story still equals its state after
    // the successful rename.
    changed = locations::rename_location(story, 99, "Elsewhere");
    ASSERT_FALSE(changed.has_value());
    EXPECT_EQ(changed.error().message(), "Location no longer exists");
    changed = locations::rename_location(story, 20, "");
    ASSERT_FALSE(changed.has_value());
    EXPECT_EQ(changed.error().message(), "Enter a location name");
    EXPECT_EQ(story, before);
}

TEST(AddLocationImages, MovesABackgroundBetweenLocations) {
    struct Case {
        const char* what;
        std::uint64_t asset;
        std::optional<std::uint64_t> destination;
        bool changed;
        std::vector<std::uint64_t> harbour;
        std::vector<std::uint64_t> station;
    };
    const std::vector<Case> cases{
        {"into the location holding it", 10, 20, false, {10}, {}},
        {"to another location", 10, 21, true, {}, {10}},
        {"an unsorted background", 11, 20, true, {10, 11}, {}},
        {"out of every location", 10, std::nullopt, true, {}, {}},
        {"unsorted stays unsorted", 11, std::nullopt, false, {10}, {}},
    };
    for (const Case& c : cases) {
        model::Story story = world_story();
        const auto changed = locations::add_location_images(story, c.asset, c.destination);
        ASSERT_TRUE(changed.has_value()) << c.what;
        EXPECT_EQ(*changed, c.changed) << c.what;
        EXPECT_EQ(story.locations[0].asset_ids, c.harbour) << c.what;
        EXPECT_EQ(story.locations[1].asset_ids, c.station) << c.what;
    }
}

TEST(AddLocationImages, GathersABackgroundHeldTwiceIntoTheDestination) {
    model::Story story = world_story();
    story.locations[1].asset_ids = {11, 10};
    story.locations[0].asset_ids = {10, 10};
    // Harbour holds 10 twice and Station already holds it. Both copies leave Harbour, and Station
    // keeps {11, 10} with no second 10 appended.
    const auto changed = locations::add_location_images(story, 10, 21);
    ASSERT_TRUE(changed.has_value());
    EXPECT_TRUE(*changed);
    EXPECT_TRUE(story.locations[0].asset_ids.empty());
    EXPECT_EQ(story.locations[1].asset_ids, (std::vector<std::uint64_t>{11, 10}));
}

TEST(AddLocationImages, RefusesWithoutChangingTheStory) {
    struct Case {
        const char* what;
        std::uint64_t asset;
        std::optional<std::uint64_t> destination;
        bool full_station;
        const char* error;
    };
    const std::vector<Case> cases{
        {"an image asset", 12, 21, false, "Choose a background image"},
        {"a character asset", 13, std::nullopt, false, "Choose a background image"},
        {"a missing asset", 99, 21, false, "Choose a background image"},
        {"a missing location", 11, 99, false, "Location no longer exists"},
        {"a full location", 11, 21, true, "Location contains too many images"},
    };
    for (const Case& c : cases) {
        model::Story story = world_story();
        // 4,096 entries fill Station to the cap, so even an unsorted background cannot be added.
        if (c.full_station) story.locations[1].asset_ids.assign(4096, 500);
        const model::Story before = story;
        const auto changed = locations::add_location_images(story, c.asset, c.destination);
        ASSERT_FALSE(changed.has_value()) << c.what;
        EXPECT_EQ(changed.error().message(), c.error) << c.what;
        EXPECT_EQ(story, before) << c.what;
    }
}

TEST(AddLocationImages, AFullLocationStillTakesBackAnImageItHolds) {
    model::Story story = world_story();
    // Station holds 4,095 fillers plus 11, so it is full but already holds the background. Harbour
    // also holds 11.
    story.locations[1].asset_ids.assign(4095, 500);
    story.locations[1].asset_ids.push_back(11);
    story.locations[0].asset_ids.push_back(11);
    const auto changed = locations::add_location_images(story, 11, 21);
    ASSERT_TRUE(changed.has_value());
    EXPECT_TRUE(*changed);
    EXPECT_EQ(story.locations[0].asset_ids, (std::vector<std::uint64_t>{10}));
    // Station stays at 4,096 with 11 last, while the copy in Harbour is removed.
    EXPECT_EQ(story.locations[1].asset_ids.size(), 4096u);
    EXPECT_EQ(story.locations[1].asset_ids.back(), 11u);
}

TEST(LocationOfBackground, FindsTheFirstLocationHoldingIt) {
    model::Story story = world_story();
    // Both locations now hold 10. Harbour comes first, so its id 20 is returned.
    story.locations[1].asset_ids = {10};
    EXPECT_EQ(locations::location_of_background(story, 10), 20u);
    EXPECT_EQ(locations::location_of_background(story, 11), std::nullopt);
    story.locations[0].asset_ids.push_back(12);  // not a background
    // Asset 12 is held by Harbour but is not a background, so no location is returned.
    EXPECT_EQ(locations::location_of_background(story, 12), std::nullopt);
    EXPECT_EQ(locations::location_of_background(story, 99), std::nullopt);
}

}  // namespace
