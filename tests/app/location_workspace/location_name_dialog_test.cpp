/*
 * Drives the location name dialog, used both to create and to rename a location, through the
 * LocationsTest key and text helpers. It is opened from the "+ Location" button, or with
 * open_location_name_dialog given an id (rename) or nullopt (create). Each test reads
 * state->location_name_dialog, which is empty once the dialog has closed and otherwise holds the
 * typed name and any error. Refusals keep the dialog open with a message. A successful create adds
 * one undo step and opens the new location.
 */
#include "app/location_workspace/location_name_form.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/location_workspace/location_test_fixture.hpp"
#include "app/location_workspace/open_location_name_dialog.hpp"
#include "app/panels/locations_list.hpp"
#include "app/ui/text_field.hpp"

namespace {

using app::location_workspace::open_location_name_dialog;
using test_support::painted;

class LocationNameDialog : public test_support::LocationsTest {
protected:
    // Whether the library panel's section for that location is expanded.
    [[nodiscard]] bool section_open(std::uint64_t id) const {
        return app::panels::location_section_open(*state, id);
    }
    // True only when an item is active, that item is a text field field_selection knows about, and
    // ImGui wants text input.
    [[nodiscard]] bool name_field_focused() const {
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        return g.ActiveId != 0 && app::ui::field_selection(g.ActiveId) && ImGui::GetIO().WantTextInput;
    }
};

// Enter commits the name with its spaces trimmed. It closes the dialog, opens the new location and
// expands its library section, all as one undo step. The "‹ Locations" back button shows that the
// location page is now on screen.
TEST_F(LocationNameDialog, CreatingTrimsTheNameAndOpensTheLocation) {
    frames(2);
    click_text("+ Location", "central");
    EXPECT_TRUE(painted("New location", "location_editor"));
    EXPECT_TRUE(painted("Create", "location_editor"));
    EXPECT_FALSE(painted("Save", "location_editor"));
    EXPECT_FALSE(painted("Name", "location_editor")) << "the hint is the only label";
    EXPECT_FLOAT_EQ(window("location_editor")->ContentSize.x, app::location_workspace::location_name_dialog_width);

    type("  Harbour  ");
    tap(GLFW_KEY_ENTER);
    ASSERT_EQ(state->story.locations.size(), 1u);
    const std::uint64_t harbour = state->story.locations.front().id;
    EXPECT_EQ(state->story.locations.front().name, "Harbour");
    EXPECT_FALSE(state->location_name_dialog);
    EXPECT_EQ(state->open_location, harbour);
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(section_open(harbour));
    EXPECT_TRUE(painted("Harbour  0", "library"));
    EXPECT_TRUE(painted("‹ Locations", "central"));
}

// Home, two spaces, End, one space gives "  Harbour ", which trims to the current name. Saving
// therefore records no undo step and leaves the story clean. It still closes the dialog and
// reopens the library section that was closed.
TEST_F(LocationNameDialog, RenamingToTheSameNameWithSpacesOpensItsSection) {
    const std::uint64_t harbour = add_location("Harbour");
    app::panels::set_location_section_open(*state, harbour, false);
    open_location_name_dialog(*state, harbour);
    frames(2);
    EXPECT_TRUE(painted("Rename location", "location_editor"));
    EXPECT_TRUE(painted("Save", "location_editor"));
    tap(GLFW_KEY_HOME);
    type("  ");
    tap(GLFW_KEY_END);
    type(" ");
    ASSERT_EQ(state->location_name_dialog->name, "  Harbour ");
    click_text("Save", "location_editor");
    EXPECT_FALSE(state->location_name_dialog);
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->dirty);
    EXPECT_TRUE(section_open(harbour)) << "the library shows the renamed location";
}

// Clearing the locations after the rename dialog opened makes the save target vanish, so Enter
// leaves the dialog up with an error. A fresh create dialog starts with no error. Enter on its
// empty name is refused too, even though the Create button is disabled.
TEST_F(LocationNameDialog, RefusalsStayInTheDialog) {
    const std::uint64_t harbour = add_location("Harbour");
    open_location_name_dialog(*state, harbour);
    frames(2);
    state->story.locations.clear();  // deleted meanwhile
    tap(GLFW_KEY_ENTER);
    ASSERT_TRUE(state->location_name_dialog);
    EXPECT_EQ(state->location_name_dialog->error, "Location no longer exists");
    EXPECT_TRUE(painted("Location no longer exists", "location_editor"));

    open_location_name_dialog(*state, std::nullopt);
    frames(2);
    EXPECT_FALSE(state->location_name_dialog->error) << "a new dialog drops the old error";
    tap(GLFW_KEY_ENTER);
    ASSERT_TRUE(state->location_name_dialog) << "Enter works while Create is disabled";
    EXPECT_EQ(state->location_name_dialog->error, "Enter a location name");
    EXPECT_TRUE(state->story.locations.empty());
}

// Opening sets just_opened, which the first frame clears when it requests focus. The field only
// reports focus after two more frames.
TEST_F(LocationNameDialog, TheCursorIsInTheFieldWithoutAClick) {
    frames(2);
    open_location_name_dialog(*state, std::nullopt);
    frame();  // the dialog's first frame asks for the focus
    EXPECT_FALSE(state->location_name_dialog->just_opened);
    frames(2);  // the toolkit hands the focus over on a later frame
    EXPECT_TRUE(name_field_focused());
}

// Typing 4100 characters leaves the first 4096 in the name.
TEST_F(LocationNameDialog, TheNameStopsAt4096Characters) {
    open_location_name_dialog(*state, std::nullopt);
    frames(2);
    type(std::string(4100, 'x'));
    EXPECT_EQ(state->location_name_dialog->name, std::string(4096, 'x'));
}

// A name of 4,096 two-byte characters is over the byte limit: Create refuses
// it with a message and the name stays whole in the field.
TEST_F(LocationNameDialog, ANameOverTheByteLimitIsRefusedAndKept) {
    // 5000 copies of é, each two bytes in UTF-8. Three frames let the field take focus before
    // Ctrl+V pastes them. The field keeps max_location_name_chars characters, which is twice that
    // many bytes.
    std::string pasted;
    for (int i = 0; i < 5000; ++i) pasted += "\u00e9";
    open_location_name_dialog(*state, std::nullopt);
    frames(3);
    ImGui::SetClipboardText(pasted.c_str());
    tap(GLFW_KEY_V, {.ctrl = true});
    const std::string kept = pasted.substr(0, 2 * app::location_workspace::max_location_name_chars);
    ASSERT_EQ(state->location_name_dialog->name, kept);
    click_text("Create", "location_editor");
    ASSERT_TRUE(state->location_name_dialog);
    EXPECT_EQ(state->location_name_dialog->error, "Location name is too long");
    EXPECT_TRUE(painted("Location name is too long", "location_editor"));
    EXPECT_EQ(state->location_name_dialog->name, kept);
    EXPECT_TRUE(state->story.locations.empty());
}

}  // namespace
