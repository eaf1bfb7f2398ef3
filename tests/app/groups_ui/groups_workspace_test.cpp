/*
 * Drives the Groups tab of the library through real frames, clicks and keys, then reads the
 * painted texts back. Without an open group the tab shows cards, a search field and the "+ Group"
 * button; with open_group set it shows that group's editor. Both views read and write the shared
 * AppState. add_group takes ids from model::allocate_id, so groups never collide with the assets
 * and locations that the tests also add.
 */
#include "app/groups_ui/groups_workspace.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_state.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "app/groups_ui/world_records.hpp"
#include "app/motion/label_text.hpp"
#include "app/screen_fixture.hpp"
#include "app/widget_probe.hpp"
#include "model/ids.hpp"

namespace {

using test_support::find_text;
using test_support::painted_texts;
using test_support::shows_text;

class GroupsWorkspace : public test_support::ScreenTest {
protected:
    GroupsWorkspace() {
        open_new_story();
        state->library_tab = app::LibraryTab::Groups;
    }

    // The id comes from the story's own allocator, and the group is appended after any existing
    // ones.
    std::uint64_t add_group(std::string name) {
        const std::uint64_t id = *model::allocate_id(state->story);
        state->story.groups.push_back(test_support::world_group(id, std::move(name)));
        return id;
    }

    // Counts painted texts that match the whole string exactly, so a partial match such as "+
    // Group" inside a longer label is not counted.
    std::size_t times_shown(std::string_view text) const {
        std::size_t count = 0;
        for (const auto& painted : painted_texts()) count += painted.text == text ? 1 : 0;
        return count;
    }
};

// With no groups, the only "+ Group" is the one in the empty state and no search field is drawn.
// Clicking it creates a group, opens it straight away and records one undo step.
TEST_F(GroupsWorkspace, WithoutGroupsOnlyTheEmptyStateOffersAGroup) {
    frames();
    EXPECT_EQ(times_shown("+ Group"), 1u);
    EXPECT_FALSE(shows_text("Search groups"));
    ASSERT_TRUE(click("+ Group"));
    frames();
    ASSERT_EQ(state->story.groups.size(), 1u);
    EXPECT_EQ(state->open_group, state->story.groups[0].id);
    EXPECT_TRUE(shows_text("‹ Groups"));
    EXPECT_TRUE(shows_text("New group"));
    EXPECT_EQ(state->undo.size(), 1u);
}

TEST_F(GroupsWorkspace, SearchShowsTheMatchingCardsAndNothingElse) {
    add_group("Harbour Crew");
    add_group("Family");
    add_group("crew of the Wind");
    frames();
    EXPECT_TRUE(shows_text("Search groups"));
    // Once groups exist, the button is still drawn only once, next to the search field.
    EXPECT_EQ(times_shown("+ Group"), 1u);
    // The search is set directly in the state, and the next frames filter the cards from it.
    state->search_text = "CREW";
    frames();
    EXPECT_TRUE(shows_text("Harbour Crew"));
    EXPECT_TRUE(shows_text("crew of the Wind"));
    EXPECT_FALSE(shows_text("Family"));
    state->search_text = "zzz";
    frames();
    EXPECT_FALSE(shows_text("Harbour Crew"));
    // With no match, no card is drawn at all, not even its member caption.
    EXPECT_FALSE(shows_text("0 characters"));
}

// A card's caption counts one character and one location, and a click on the card's name opens
// that group.
TEST_F(GroupsWorkspace, ACardCountsItsMembersAndOpensOnAClick) {
    const std::uint64_t crew = add_group("Crew");
    state->story.groups[0].character_ids = {5};
    state->story.groups[0].location_ids = {6};
    frames();
    EXPECT_TRUE(shows_text("1 character · 1 location"));
    ASSERT_TRUE(click("Crew"));
    EXPECT_EQ(state->open_group, crew);
    frames();
    // A freshly opened group shows its References tab, with the drop area for images.
    EXPECT_TRUE(shows_text("References"));
    EXPECT_TRUE(shows_text("Drop reference images"));
}

// The group is opened before the first frame. The click on "Crew" lands on the name field, so the
// keys that follow edit the name.
TEST_F(GroupsWorkspace, ABlankedNameIsNeverStoredAndTheFieldKeepsTheKeysThatFollow) {
    state->open_group = add_group("Crew");
    frames();
    ASSERT_TRUE(click("Crew"));
    tap_key(driver, *state, GLFW_KEY_A, platform::Modifiers{.ctrl = true});
    tap_key(driver, *state, GLFW_KEY_BACKSPACE);
    // Two frames let the blanked text pass through commit. The field still holds the keyboard, and
    // nothing is stored or recorded.
    frames(2);
    EXPECT_TRUE(ImGui::GetIO().WantTextInput) << "the name field keeps the keyboard";
    EXPECT_EQ(state->story.groups[0].name, "Crew");
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->dirty);
    EXPECT_EQ(state->edit_generation, 0u);

    // Typing after the blank reaches the same field and is stored within these frames without
    // pressing Enter.
    driver.harness.type_text("Dock");
    frames(2);
    EXPECT_EQ(state->story.groups[0].name, "Dock");

    // Left blank, the field shows the stored name again.
    tap_key(driver, *state, GLFW_KEY_A, platform::Modifiers{.ctrl = true});
    tap_key(driver, *state, GLFW_KEY_BACKSPACE);
    // Enter with a blank field releases the keyboard, while the stored name stays "Dock".
    tap_key(driver, *state, GLFW_KEY_ENTER);
    frames(2);
    EXPECT_FALSE(ImGui::GetIO().WantTextInput);
    EXPECT_EQ(state->story.groups[0].name, "Dock");
    EXPECT_TRUE(shows_text("Dock"));
}

// Each tick in the Members tab is committed at once as its own undo step, so two clicks make two
// steps.
TEST_F(GroupsWorkspace, MembersAreCheckedOnTheWorkingCopyWithOneStepEach) {
    const std::uint64_t crew = add_group("Crew");
    const std::uint64_t mara = *model::allocate_id(state->story);
    state->story.assets.push_back(test_support::named_asset(mara, "Mara", model::AssetKind::Character));
    const std::uint64_t harbour = *model::allocate_id(state->story);
    state->story.locations.push_back(test_support::named_location(harbour, "Harbour"));
    state->open_group = crew;
    frames();
    ASSERT_TRUE(click("Members"));
    frames();
    ASSERT_TRUE(click("Mara"));
    ASSERT_TRUE(click("Harbour"));
    EXPECT_EQ(state->story.groups[0].character_ids, std::vector<std::uint64_t>{mara});
    EXPECT_EQ(state->story.groups[0].location_ids, std::vector<std::uint64_t>{harbour});
    EXPECT_EQ(state->undo.size(), 2u);
    // The tab is remembered for the group.
    state->open_group.reset();
    frames();
    state->open_group = crew;
    frames();
    EXPECT_TRUE(shows_text("Mara"));
}

// One character's name is 300 characters long, so the Members list has to shorten it.
TEST_F(GroupsWorkspace, EachOpenButtonSitsOnItsNamesLineAfterAShortenedName) {
    const std::uint64_t crew = add_group("Crew");
    for (const std::string& name : {std::string("Mara"), std::string(300, 'w')}) {
        const std::uint64_t id = *model::allocate_id(state->story);
        state->story.assets.push_back(test_support::named_asset(id, name, model::AssetKind::Character));
    }
    state->open_group = crew;
    frames();
    ASSERT_TRUE(click("Members"));
    frames();

    // Where a glyph's line of text sits: the pen's height, from its painted box.
    const ImFont& font = *app::fonts::ui_font(app::motion::text_points(app::motion::TextStyle::Body));
    // A glyph's Y0 is its top offset from the pen line, so subtracting it from the painted box's
    // top gives the baseline. Two glyphs on one line then give the same value even when their
    // heights differ.
    const auto baseline = [&](const ImRect& box, ImWchar code) { return box.Min.y - font.FindGlyph(code)->Y0; };
    std::optional<ImRect> locations_heading;
    std::vector<std::pair<ImRect, float>> names;  // the box up to the name's end, and its baseline
    std::vector<std::pair<ImRect, float>> opens;
    for (const test_support::PaintedText& painted : painted_texts()) {
        // Only texts whose owner starts with "central" are counted, so text painted by other
        // windows is ignored.
        if (!painted.owner.starts_with("central")) continue;
        if (painted.text == "Locations") locations_heading = painted.byte_rects.front();
        // byte_rects holds one box per byte. "Mara" ends after 4 bytes, and a shortened name ends
        // after the last byte of its "…". Texts with neither give 0 and are skipped.
        const std::size_t cut = painted.text.find("…");
        const std::size_t name_end = painted.text.starts_with("Mara") ? 4
                                     : cut != std::string::npos       ? cut + std::string_view("…").size()
                                                                      : 0;
        if (name_end > 0) {
            names.emplace_back(ImRect(painted.byte_rects.front().Min, painted.byte_rects[name_end - 1].Max),
                               baseline(painted.byte_rects.front(), static_cast<ImWchar>(painted.text[0])));
        }
        // Every "↗" in any painted text is collected, using its byte offset into byte_rects and
        // its code point 0x2197 for the baseline.
        for (std::size_t at = painted.text.find("↗"); at != std::string::npos; at = painted.text.find("↗", at + 1)) {
            opens.emplace_back(painted.byte_rects[at], baseline(painted.byte_rects[at], 0x2197));
        }
    }
    ASSERT_TRUE(locations_heading);
    // Exactly two names and two open buttons are expected, one per character row, so the rows can
    // be paired by index.
    ASSERT_EQ(names.size(), 2u);
    ASSERT_EQ(opens.size(), 2u);
    for (std::size_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // Baselines within half a point put the button on the name's own line. It must also start
        // right of the name's end and stay left of the Locations heading.
        EXPECT_NEAR(opens[row].second, names[row].second, 0.5f) << "one line";
        EXPECT_GT(opens[row].first.Min.x, names[row].first.Max.x);
        EXPECT_LT(opens[row].first.Max.x, locations_heading->Min.x) << "inside the Characters column";
    }
}

// Deletion is reached through the "•••" menu. It closes the group and shows the cards again with
// their single "+ Group".
TEST_F(GroupsWorkspace, DeleteGroupReturnsToTheCards) {
    state->open_group = add_group("Crew");
    frames();
    ASSERT_TRUE(click("•••"));
    ASSERT_TRUE(click("Delete group"));
    frames();
    EXPECT_TRUE(state->story.groups.empty());
    EXPECT_FALSE(state->open_group);
    EXPECT_EQ(times_shown("+ Group"), 1u);
}

// The id 424242 is not in the story, so one frame is enough to reset open_group.
TEST_F(GroupsWorkspace, AGroupThatIsGoneIsClosedBeforeTheBodyDraws) {
    state->open_group = 424242;
    frames(1);
    EXPECT_FALSE(state->open_group);
}

}  // namespace
