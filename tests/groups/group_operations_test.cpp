/*
 * Tests world-group membership lists, group creation and the prompt text built from groups.
 * set_group_member works on the character or location list chosen by kind: adding leaves one copy
 * of the id at the end, and removing drops every copy. group_has_member looks only at the list of
 * its kind. add_group takes the story's next id and refuses at the 4,097th group or when ids are
 * exhausted, changing nothing when it refuses. group_prompt_lines gives text for the groups that
 * hold a member.
 */
#include <gtest/gtest.h>

#include <string>

#include "groups/add_group.hpp"
#include "groups/group_membership.hpp"
#include "groups/group_prompt_lines.hpp"
#include "model/ids.hpp"
#include "model/story.hpp"

namespace {

using groups::GroupMemberKind;
using Ids = std::vector<std::uint64_t>;

TEST(GroupMembership, SettingMovesOrRemovesEveryCopy) {
    struct Case {
        const char* what;
        GroupMemberKind kind;
        std::uint64_t id;
        bool member;
        Ids characters;
        Ids locations;
    };
    const std::vector<Case> cases{
        {"existing member moves last", GroupMemberKind::Character, 1, true, {2, 3, 1}, {1, 5}},
        {"new member appended", GroupMemberKind::Character, 7, true, {1, 2, 1, 3, 7}, {1, 5}},
        {"removal takes every copy", GroupMemberKind::Character, 1, false, {2, 3}, {1, 5}},
        {"location list only", GroupMemberKind::Location, 1, true, {1, 2, 1, 3}, {5, 1}},
        {"absent id removed is no change", GroupMemberKind::Location, 9, false, {1, 2, 1, 3}, {1, 5}},
    };
    for (const Case& c : cases) {
        model::WorldGroup group;
        // The duplicate 1 means moving and removing must each deal with every copy, not only the
        // first.
        group.character_ids = {1, 2, 1, 3};
        group.location_ids = {1, 5};
        // Each case starts from the same lists, so the expected lists show exactly what one call
        // changed.
        groups::set_group_member(group, c.kind, c.id, c.member);
        EXPECT_EQ(group.character_ids, c.characters) << c.what;
        EXPECT_EQ(group.location_ids, c.locations) << c.what;
        // After any call, membership must agree with the flag that was set.
        EXPECT_EQ(groups::group_has_member(group, c.kind, c.id), c.member) << c.what;
    }
}

TEST(GroupMembership, HasMemberLooksAtTheListOfItsKind) {
    model::WorldGroup group;
    group.character_ids = {4};
    group.location_ids = {8};
    EXPECT_TRUE(groups::group_has_member(group, GroupMemberKind::Character, 4));
    EXPECT_FALSE(groups::group_has_member(group, GroupMemberKind::Location, 4));
    EXPECT_TRUE(groups::group_has_member(group, GroupMemberKind::Location, 8));
    EXPECT_FALSE(groups::group_has_member(group, GroupMemberKind::Character, 8));
}

TEST(AddGroup, AppendsNewGroupWithTheNextId) {
    model::Story story;
    story.next_id = 12;
    // The id comes from next_id, which then advances by one.
    const auto id = groups::add_group(story);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, 12u);
    EXPECT_EQ(story.next_id, 13u);
    ASSERT_EQ(story.groups.size(), 1u);
    const model::WorldGroup& group = story.groups[0];
    EXPECT_EQ(group.id, 12u);
    EXPECT_EQ(group.name, "New group");
    EXPECT_EQ(group.description, "");
    // A new group gets this fixed colour, with an empty description and empty lists.
    EXPECT_EQ(group.color, (model::Rgb{114, 190, 182}));
    EXPECT_TRUE(group.reference_ids.empty());
    EXPECT_TRUE(group.character_ids.empty());
    EXPECT_TRUE(group.location_ids.empty());
}

TEST(AddGroup, AcceptsThe4096thAndRefusesThe4097th) {
    model::Story story;
    story.next_id = 10;
    // 4,095 default groups, so one more add reaches exactly 4,096.
    story.groups.resize(4095);
    ASSERT_TRUE(groups::add_group(story).has_value());
    ASSERT_EQ(story.groups.size(), 4096u);

    // A copy of the whole story, so the refusal can be shown to change nothing, next_id included.
    const model::Story before = story;
    const auto refused = groups::add_group(story);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message(), "This story has reached its group limit");
    EXPECT_EQ(story, before);
}

TEST(AddGroup, RefusesWhenIdsAreExhausted) {
    model::Story story;
    story.next_id = model::exhausted_next_id;
    // With next_id at the exhausted value, add_group refuses before adding anything and leaves
    // next_id as it was.
    const auto refused = groups::add_group(story);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message(), "Story ID space exhausted");
    EXPECT_TRUE(story.groups.empty());
    EXPECT_EQ(story.next_id, model::exhausted_next_id);
}

TEST(GroupPromptLines, OneLinePerGroupHoldingTheMember) {
    model::Story story;
    const auto add = [&story](std::string name, std::string description, Ids characters, Ids locations) {
        model::WorldGroup g;
        g.name = std::move(name);
        g.description = std::move(description);
        g.character_ids = std::move(characters);
        g.location_ids = std::move(locations);
        story.groups.push_back(std::move(g));
    };
    // Padded names and descriptions show how the text is trimmed.
    add(" Night watch ", "  Guards of the gate \n", {5}, {});
    add("", "", {5}, {});
    add("Smugglers", " \t ", {5}, {5});
    add("Council", "Rulers", {6}, {});

    // The name keeps its spaces before the colon, the description is trimmed, and a description of
    // blanks leaves the name alone; the council lacks character 5 and is left out.
    EXPECT_EQ(groups::group_prompt_lines(story, GroupMemberKind::Character, 5),
              " Night watch : Guards of the gate\n\nSmugglers");
    // Only the smugglers list location 5.
    EXPECT_EQ(groups::group_prompt_lines(story, GroupMemberKind::Location, 5), "Smugglers");
    EXPECT_EQ(groups::group_prompt_lines(story, GroupMemberKind::Character, 6), "Council: Rulers");
    // No group lists location 6, so the result is empty.
    EXPECT_EQ(groups::group_prompt_lines(story, GroupMemberKind::Location, 6), "");
}

}  // namespace
