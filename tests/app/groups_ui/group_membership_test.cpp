/*
 * Drives the group membership button through a real ImGui frame loop: each test has a new story
 * with one character and one location, adds groups with fresh ids, and ui() draws the button for
 * the current member kind. Clicks land on rendered text found by find_text, and the tests then
 * check the story's groups, the undo stack, the dirty flag and the edit generation. Chips show at
 * most two member groups in story order with a count of the rest and open their group; the menu
 * toggles membership with one undo step per toggle, and apply_membership_changes replays a queue
 * of changes directly.
 */
#include "app/groups_ui/group_membership.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/groups_ui/world_records.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/screen_fixture.hpp"
#include "app/widget_probe.hpp"
#include "model/ids.hpp"

namespace {

using app::groups_ui::GroupMembershipChange;
using groups::GroupMemberKind;
using test_support::find_text;
using test_support::shows_text;

// A character's or a location's membership row in a plain window, as the
// character sheet and the location view show it.
class MembershipRow : public test_support::ScreenTest {
protected:
    // Member and group ids all come from the story's allocator, so the character, the location and
    // every group have different ids.
    MembershipRow() {
        open_new_story();
        character = add_id();
        state->story.assets.push_back(test_support::named_asset(character, "Mara", model::AssetKind::Character));
        location = add_id();
        state->story.locations.push_back(test_support::named_location(location, "Harbour"));
    }

    std::uint64_t add_id() { return *model::allocate_id(state->story); }

    std::uint64_t add_group(std::string name) {
        // Every group gets the same colour (200, 90, 60); only the name tells them apart.
        const model::WorldGroup group = test_support::world_group(add_id(), std::move(name), {200, 90, 60});
        state->story.groups.push_back(group);
        return group.id;
    }

    // A fixed 900 x 600 undecorated window at the origin keeps text positions stable for find_text
    // and clicks.
    void ui() {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({900.0f, 600.0f});
        ImGui::Begin("sheet", nullptr, ImGuiWindowFlags_NoDecoration);
        app::motion::MotionContext motion = app::ui::frame_motion(*state, driver.gui);
        // kind decides whether the character or the location is the member the button edits.
        app::groups_ui::group_membership_button(*state, {motion, state->glass_arena}, kind, member());
        ImGui::End();
    }
    std::uint64_t member() const { return kind == GroupMemberKind::Character ? character : location; }
    void frames(int count = 3) { driver.harness.run_frames(count, [this] { ui(); }); }
    // Fails the test if the text is not on screen; otherwise clicks its centre and runs two more
    // frames so the result is drawn.
    void click(std::string_view text) {
        const auto found = find_text(text);
        ASSERT_TRUE(found) << text;
        driver.harness.click(found->centre(), [this] { ui(); });
        frames(2);
    }
    const model::WorldGroup& group(std::size_t index) const { return state->story.groups.at(index); }

    // Tests switch kind to run the same steps for a location.
    GroupMemberKind kind = GroupMemberKind::Character;
    std::uint64_t character = 0;
    std::uint64_t location = 0;
};

// A new story has no groups, so the menu offers only the placeholder and the add entry, and
// opening it records nothing.
TEST_F(MembershipRow, WithoutGroupsShowsOnlyTheButtonAndAnEmptyMenu) {
    frames();
    EXPECT_TRUE(shows_text("Groups"));
    click("Groups");
    EXPECT_TRUE(shows_text("No groups yet"));
    EXPECT_TRUE(shows_text("+ Group"));
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->dirty);
}

// Group names appear only as chips: up to two, the rest counted as +N, so four memberships show
// Crew, Family and +2.
TEST_F(MembershipRow, ChipsShowTheFirstTwoMemberGroupsInStoryOrderAndCountTheRest) {
    const struct {
        std::size_t memberships;
        std::vector<std::string> chips;
        const char* more;
    } cases[] = {
        {0, {}, nullptr},
        {2, {"Crew", "Family"}, nullptr},
        {3, {"Crew", "Family"}, "+1"},
        {4, {"Crew", "Family"}, "+2"},
    };
    const std::vector<std::string> names{"Crew", "Family", "District", "Guild"};
    for (const auto& c : cases) {
        state->story.groups.clear();
        for (const std::string& name : names) add_group(name);
        // Made members last group first: the chips still follow story order.
        for (std::size_t i = c.memberships; i-- > 0;) {
            groups::set_group_member(state->story.groups[i], GroupMemberKind::Character, character, true);
        }
        frames();
        for (const std::string& name : names) {
            const bool chip = std::ranges::find(c.chips, name) != c.chips.end();
            EXPECT_EQ(shows_text(name), chip) << c.memberships << name;
        }
        EXPECT_EQ(shows_text("+1"), c.more != nullptr && std::string(c.more) == "+1") << c.memberships;
        EXPECT_EQ(shows_text("+2"), c.more != nullptr && std::string(c.more) == "+2") << c.memberships;
    }
}

// The chip label's brightness from test_support::brightness must be under 200 for a dark label and
// over 500 for a light one: pale chips like Sand or White need dark text, Navy or Black light
// text.
TEST_F(MembershipRow, ChipLabelsTakeTheTextColourThatStandsOutOnTheChip) {
    const struct {
        const char* name;
        model::Rgb color;
        bool dark_label;
    } cases[] = {
        {"Teal", {114, 190, 182}, true},  // the colour of a new group
        {"Sand", {236, 222, 180}, true},  {"Navy", {24, 36, 92}, false}, {"Plum", {96, 40, 88}, false},
        {"White", {255, 255, 255}, true}, {"Black", {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state->story.groups = {test_support::world_group(add_id(), c.name, c.color)};
        state->story.groups[0].character_ids = {character};
        frames();
        const auto chip = find_text(c.name);
        ASSERT_TRUE(chip);
        const int label = test_support::brightness(chip->color);
        EXPECT_EQ(label < 200, c.dark_label) << label;
        EXPECT_EQ(label > 500, !c.dark_label) << label;
    }
}

// Runs for both kinds; Crew already holds another id, so the first toggle must append the member
// after it.
TEST_F(MembershipRow, TogglesAreStoredWithOneUndoStepEach) {
    for (const GroupMemberKind member_kind : {GroupMemberKind::Character, GroupMemberKind::Location}) {
        kind = member_kind;
        state->story.groups.clear();
        state->undo.clear();
        add_group("Crew");
        add_group("Family");
        const std::uint64_t other = add_id();
        groups::set_group_member(state->story.groups[0], kind, other, true);
        // A click beside the menu closes it.
        driver.harness.click({850.0f, 550.0f}, [this] { ui(); });
        frames();
        click("Groups");
        click("Crew");
        // One click, one undo step.
        ASSERT_EQ(state->undo.size(), 1u);
        const auto& ids = [&](std::size_t g) -> const std::vector<std::uint64_t>& {
            return kind == GroupMemberKind::Character ? group(g).character_ids : group(g).location_ids;
        };
        EXPECT_EQ(ids(0), (std::vector<std::uint64_t>{other, member()}));
        EXPECT_TRUE(state->dirty);

        // The menu stays open: unchecking removes, checking again appends at the end.
        groups::set_group_member(state->story.groups[0], kind, add_id(), true);
        // Unchecking removes the member; checking again puts it after the id added just before,
        // and with the Family toggle that makes four undo steps.
        click("Crew");
        EXPECT_FALSE(groups::group_has_member(group(0), kind, member()));
        click("Crew");
        EXPECT_EQ(ids(0).back(), member());
        click("Family");
        EXPECT_TRUE(groups::group_has_member(group(1), kind, member()));
        EXPECT_EQ(state->undo.size(), 4u);
    }
}

TEST_F(MembershipRow, AFrameWithoutTogglesWritesNothing) {
    add_group("Crew");
    groups::set_group_member(state->story.groups[0], GroupMemberKind::Character, character, true);
    // Opening the menu and idling five frames must leave undo, dirty and the edit generation
    // untouched.
    const std::uint64_t generation = state->edit_generation;
    frames();
    click("Groups");
    frames(5);
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->dirty);
    EXPECT_EQ(state->edit_generation, generation);
}

TEST_F(MembershipRow, QueuedChangesApplyInOrderAndSkipGroupsThatAreGone) {
    const std::uint64_t crew = add_group("Crew");
    // Add, a group that does not exist, remove, add again: the missing group is skipped, one
    // membership remains, and the whole queue is one undo step that raises the edit generation to
    // 1.
    const std::vector<GroupMembershipChange> changes{{crew, true}, {crew + 1000, true}, {crew, false}, {crew, true}};
    app::groups_ui::apply_membership_changes(*state, GroupMemberKind::Location, location, changes);
    EXPECT_EQ(group(0).location_ids, std::vector<std::uint64_t>{location});
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_EQ(state->edit_generation, 1u);
}

// A chip click switches the library to the Groups tab with that group open and is no edit.
TEST_F(MembershipRow, AChipOpensItsGroup) {
    add_group("Crew");
    const std::uint64_t family = add_group("Family");
    groups::set_group_member(state->story.groups[1], GroupMemberKind::Character, character, true);
    frames();
    click("Family");
    EXPECT_EQ(state->open_group, family);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Groups);
    EXPECT_TRUE(state->undo.empty());
}

// + Group appends and opens a group named New group, but the current member does not join it.
TEST_F(MembershipRow, NewGroupFromTheMenuDoesNotTakeTheItemIn) {
    add_group("Crew");
    frames();
    click("Groups");
    click("+ Group");
    ASSERT_EQ(state->story.groups.size(), 2u);
    EXPECT_EQ(group(1).name, "New group");
    EXPECT_TRUE(group(1).character_ids.empty());
    EXPECT_EQ(state->open_group, group(1).id);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Groups);
    EXPECT_FALSE(shows_text("No groups yet"));
}

}  // namespace
