/*
 * Tests the rules behind the group screens that need no drawing: how a width sets the card grid,
 * how a card caption counts members, which groups a search keeps, and how commit_group_edit and
 * the reference functions change an AppState. The GroupEdits fixture stores one group with id 900.
 * Each test edits a working copy of that group and then commits it. The undo stack, the dirty flag
 * and edit_generation then show whether anything was recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/groups_ui/world_records.hpp"
#include "app/file_test_support.hpp"
#include "app/groups_ui/add_group_reference.hpp"
#include "app/history/history.hpp"
#include "app/groups_ui/group_edit.hpp"
#include "app/groups_ui/group_gallery.hpp"
#include "app/groups_ui/group_references.hpp"
#include "app/library_search/library_search.hpp"
#include "model/new_story.hpp"

namespace {

using app::groups_ui::GroupGrid;

TEST(GroupGrid, ColumnsOfAtLeast224PointsAndNeverNone) {
    const struct {
        float width;
        std::size_t cards;
        GroupGrid grid;
    } cases[] = {
        {100.0f, 3, {1, 100.0f, 3}},
        {237.0f, 1, {1, 237.0f, 1}},
        {238.0f, 2, {1, 238.0f, 2}},
        {462.0f, 3, {2, 224.0f, 2}},
        {1000.0f, 0, {4, 239.5f, 0}},
        {1000.0f, 9, {4, 239.5f, 3}},
    };
    for (const auto& c : cases) {
        // The width and card count are printed with a failure, so the failing row can be told
        // apart.
        EXPECT_EQ(app::groups_ui::group_grid(c.width, c.cards), c.grid) << c.width << " " << c.cards;
    }
}

// Only a count of exactly 1 takes the singular word; zero takes the plural like any larger count.
TEST(GroupCardCaption, SingularAndPluralWords) {
    const struct {
        std::size_t characters;
        std::size_t locations;
        const char* caption;
    } cases[] = {
        {1, 1, "1 character · 1 location"},
        {0, 2, "0 characters · 2 locations"},
        {3, 0, "3 characters · 0 locations"},
    };
    for (const auto& c : cases) {
        model::WorldGroup group;
        // Repeated ids still count once each, so the caption reflects the length of each id list.
        group.character_ids.assign(c.characters, 7);
        group.location_ids.assign(c.locations, 9);
        EXPECT_EQ(app::groups_ui::group_card_caption(group), c.caption);
    }
}

// The search text may match anywhere in the name, not only at the start.
TEST(MatchingGroups, CaseInsensitiveInsideTheNameInStoryOrder) {
    const std::vector<model::WorldGroup> groups{test_support::world_group(1, "Harbour Crew"),
                                                test_support::world_group(2, "Family"),
                                                test_support::world_group(3, "crew of the Wind")};
    const auto ids = [&](std::string_view search) {
        std::vector<std::uint64_t> found;
        for (const model::WorldGroup& group : app::library_search::matching_groups(groups, search)) {
            found.push_back(group.id);
        }
        return found;
    };
    // An empty search keeps every group, in the order the story holds them.
    EXPECT_EQ(ids(""), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(ids("CREW"), (std::vector<std::uint64_t>{1, 3}));
    // "mil" sits inside "Family", which shows that matching is not limited to whole words or
    // prefixes.
    EXPECT_EQ(ids("mil"), (std::vector<std::uint64_t>{2}));
    EXPECT_TRUE(ids("zzz").empty());
}

// Each test starts from a fresh story that holds one group, "Crew" (id 900), with a description.
class GroupEdits : public ::testing::Test {
protected:
    GroupEdits() {
        state->story = model::new_story("Groups", 800, 1600);
        model::WorldGroup crew = test_support::world_group(900, "Crew", {1, 2, 3});
        crew.description = "Sailors";
        state->story.groups.push_back(crew);
        // next_id is above every id the tests place by hand (900, 950, 960, 961).
        state->story.next_id = 1000;
    }
    // The group is read back from the story, so the tests check what was stored rather than the
    // edited copy.
    const model::WorldGroup& stored() const { return state->story.groups.front(); }
    // The working copy starts equal to the stored group, so an edit made from it and left
    // unchanged is a no-op.
    app::groups_ui::GroupEdit edit() const { return {.working = stored()}; }

    std::unique_ptr<app::AppState> state = std::make_unique<app::AppState>();
};

TEST_F(GroupEdits, ANameBlankedAndGivenBackRecordsNothing) {
    // Whitespace-only names count as blank, just like the empty string. The state is shared across
    // the loop, so each pass also checks that earlier passes recorded nothing.
    for (const char* blank : {"", "   ", "\t\n"}) {
        app::groups_ui::GroupEdit blanked = edit();
        blanked.working.name = blank;
        app::groups_ui::commit_group_edit(*state, blanked);
        EXPECT_EQ(stored().name, "Crew");
        EXPECT_TRUE(state->undo.empty());
        EXPECT_FALSE(state->dirty);
        EXPECT_EQ(state->edit_generation, 0u);
    }
}

// A blank name does not cancel the rest of the frame's edit. The other fields are committed as one
// undo step and the old name is kept.
TEST_F(GroupEdits, OtherEditsOfTheFrameAreStoredWithTheStoredName) {
    app::groups_ui::GroupEdit changed = edit();
    changed.working.name = " ";
    changed.working.description = "Sailors and smugglers";
    changed.working.color = {9, 9, 9};
    app::groups_ui::commit_group_edit(*state, changed);
    EXPECT_EQ(stored().name, "Crew");
    EXPECT_EQ(stored().description, "Sailors and smugglers");
    EXPECT_EQ(stored().color, (model::Rgb{9, 9, 9}));
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(state->dirty);
    EXPECT_EQ(state->edit_generation, 1u);
}

// The first commit changes nothing and records nothing. The rename keeps its surrounding spaces,
// so names are not trimmed when stored.
TEST_F(GroupEdits, ANameIsStoredAsTypedAndAnUnchangedCopyStoresNothing) {
    app::groups_ui::commit_group_edit(*state, edit());
    EXPECT_TRUE(state->undo.empty());
    app::groups_ui::GroupEdit renamed = edit();
    renamed.working.name = " Night crew ";
    app::groups_ui::commit_group_edit(*state, renamed);
    EXPECT_EQ(stored().name, " Night crew ");
    EXPECT_EQ(state->undo.size(), 1u);
}

// The group's reference image 950 is also a story asset, and the group is open before the
// deletion.
TEST_F(GroupEdits, DeletingKeepsTheMembersAndImagesAndUndoDoesNotReopen) {
    state->story.assets.push_back(test_support::named_asset(950, "ref", model::AssetKind::Image));
    state->story.groups.front().reference_ids = {950};
    state->open_group = 900;
    app::groups_ui::GroupEdit removal = edit();
    removal.delete_requested = true;
    app::groups_ui::commit_group_edit(*state, removal);
    EXPECT_TRUE(state->story.groups.empty());
    // The asset list still holds 950 after the deletion.
    EXPECT_EQ(state->story.assets.size(), 1u);
    EXPECT_FALSE(state->open_group);
    EXPECT_TRUE(state->dirty);
    // Undo brings the group back but leaves open_group unset, so the user stays on the cards.
    app::history::undo(*state);
    ASSERT_EQ(state->story.groups.size(), 1u);
    EXPECT_FALSE(state->open_group);
}

// The first image is added through add_group_reference, so it is already one of the group's
// references.
TEST_F(GroupEdits, ADroppedImageMustHaveRoomBeNewAndHaveAnImage) {
    const std::vector<std::uint8_t> png = test_support::png_bytes(8, 6);
    app::groups_ui::add_group_reference(*state, 900, png, "first");
    ASSERT_EQ(stored().reference_ids.size(), 1u);
    const std::uint64_t first = stored().reference_ids.front();
    // Asset 960 has no bytes in image_store, unlike 961.
    state->story.assets.push_back(test_support::named_asset(960, "no image", model::AssetKind::Image));
    model::Asset image = test_support::named_asset(961, "image", model::AssetKind::Image);
    image.width = 8;
    image.height = 6;
    state->story.assets.push_back(image);
    state->image_store[961] = std::make_shared<const std::vector<std::uint8_t>>(png);

    model::WorldGroup group = stored();
    EXPECT_FALSE(app::groups_ui::accepts_group_reference(*state, group, first));
    EXPECT_FALSE(app::groups_ui::accepts_group_reference(*state, group, 960));
    EXPECT_TRUE(app::groups_ui::accepts_group_reference(*state, group, 961));
    // The copy is filled to max_group_references with repeats of one id. Room is judged by the
    // count of entries, not by distinct ids.
    group.reference_ids.assign(app::groups_ui::max_group_references, first);
    EXPECT_FALSE(app::groups_ui::accepts_group_reference(*state, group, 961));
    // The library images offered in the menu: those with bytes, not yet references.
    EXPECT_EQ(app::groups_ui::group_image_candidates(*state, stored()), std::vector<std::uint64_t>{961});
}

TEST_F(GroupEdits, TheSixtyFifthReferenceIsRefused) {
    // Filling with 63 zero ids leaves room for exactly one more under the 64 limit that the
    // message names.
    state->story.groups.front().reference_ids.assign(app::groups_ui::max_group_references - 1, 0);
    const std::vector<std::uint8_t> png = test_support::png_bytes(8, 6);
    app::groups_ui::add_group_reference(*state, 900, png, "64th");
    EXPECT_EQ(stored().reference_ids.size(), 64u);
    EXPECT_FALSE(state->error_message);
    app::groups_ui::add_group_reference(*state, 900, png, "65th");
    EXPECT_EQ(stored().reference_ids.size(), 64u);
    // The refused add keeps the list at 64 and reports the limit through error_message.
    EXPECT_EQ(state->error_message, "Each group supports 64 references");
}

}  // namespace
