/*
 * Drives the character card and image menus through an ImGui harness and checks which items are
 * live or faded and what each click changes in the app state. Each frame ui() rebuilds two motion
 * buttons and attaches a context menu to each: the sheet menu to the card and the reference menu
 * to the image. Both menus read menu_character and menu_image, which the tests set before opening
 * a menu. open() settles the screen and right-clicks an owner, and click() finds a label by its
 * text, clicks its centre and runs two more frames. faded() tells disabled items from live ones by
 * the brightness of their text.
 */
#include <gtest/gtest.h>

#include "app/character_io/character_io_fixture.hpp"
#include "app/context_ui/character_reference_menu.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/sheet_menu.hpp"
#include "app/imgui_harness.hpp"
#include "app/motion/motion_button.hpp"
#include "app/widget_probe.hpp"

namespace {

using test_support::brightness;
using test_support::shows_text;

// Two widgets with the character menus: the character's card and one of its images.
class CharacterMenus : public test_support::CharacterIoTest {
protected:

    void ui() {
        // The owners list is cleared before the widgets register again, so it holds only this
        // frame's owners.
        state.context_menu_owners.clear();
        app::motion::MotionContext motion{state.ui_memory, ImGui::GetTime(), {}};
        const app::context_ui::MenuPaint paint{motion, state.glass_arena};
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({700.0f, 500.0f});
        ImGui::Begin("screen", nullptr, ImGuiWindowFlags_NoDecoration);
        const auto card = app::motion::show(app::motion::motion_button("Hero card"), motion);
        app::context_ui::context_menu(state, paint, card,
                                      [&] { app::context_ui::sheet_menu(state, paint, menu_character); });
        const auto image = app::motion::show(app::motion::motion_button("Image card"), motion);
        app::context_ui::context_menu(state, paint, image, [&] {
            app::context_ui::character_reference_menu(state, paint, menu_character, menu_image);
        });
        ImGui::End();
    }
    // Two frames by default, enough for a click or a state change to show in the drawn text.
    void frames(int count = 2) {
        harness.run_frames(count, [this] { ui(); });
    }
    void click(std::string_view text, int button = GLFW_MOUSE_BUTTON_LEFT) {
        const auto found = test_support::find_text(text);
        ASSERT_TRUE(found) << text;
        harness.click(
            found->centre(), [this] { ui(); }, button);
        frames();
    }
    void open(std::string_view owner) {
        frames();
        click(owner, GLFW_MOUSE_BUTTON_RIGHT);
    }
    // Whether the item is drawn faded next to a live one.
    static bool faded(std::string_view item, std::string_view live) {
        // Both labels must be found: a missing one fails the test and makes the result false
        // rather than passing.
        const auto a = test_support::find_text(item);
        const auto b = test_support::find_text(live);
        EXPECT_TRUE(a && b) << item << " " << live;
        return a && b && brightness(a->color) < brightness(b->color);
    }

    test_support::ImGuiHarness harness{{700.0f, 500.0f}};
    // The menus read these ids on every frame, so changing them between frames changes what the
    // next frame draws.
    std::uint64_t menu_character = 0;
    std::uint64_t menu_image = 0;
};

TEST_F(CharacterMenus, SheetMenuEnablesWhatTheCharacterAllows) {
    // With no references yet, the sheet menu fades pinning, copying and saving but leaves Add
    // references live.
    menu_character = character_id;
    open("Hero card");
    EXPECT_TRUE(faded("Pin reference", "Open sheet"));
    EXPECT_TRUE(faded("Copy sheet", "Open sheet"));
    EXPECT_TRUE(faded("Save sheet…", "Open sheet"));
    EXPECT_FALSE(faded("Add references…", "Open sheet"));
    // Clicking a faded item must not start the sheet job.
    click("Copy sheet");
    EXPECT_FALSE(state.background_job) << "disabled";

    // At 24 references the test expects Pin reference to become live and Add references to fade.
    for (int i = 0; i < 24; ++i) add_reference("Ref " + std::to_string(i));
    frames();
    EXPECT_FALSE(faded("Pin reference", "Open sheet"));
    EXPECT_TRUE(faded("Add references…", "Open sheet"));

    // An id that matches no character leaves the menu with no items at all.
    menu_character = 999;
    frames();
    EXPECT_FALSE(shows_text("Open sheet")) << "no such character: an empty menu";
}

TEST_F(CharacterMenus, SheetMenuOpensPinsAndCopies) {
    const std::uint64_t front = add_reference("Front");
    menu_character = character_id;
    // The selection, scene text and layer set here are what Open sheet is expected to reset.
    state.selected_asset = front;
    state.character_scene = "On the roof";
    state.selected_layer = 3;
    open("Hero card");
    click("Copy prompt");
    EXPECT_EQ(state.status, "Prompt copied");
    EXPECT_EQ(std::string(ImGui::GetClipboardText()).find("On the roof"), std::string::npos)
        << "the scene text belongs to the selected character";

    open("Hero card");
    click("Open sheet");
    EXPECT_EQ(state.library_tab, app::LibraryTab::Characters);
    EXPECT_EQ(state.selected_asset, character_id);
    EXPECT_EQ(state.character_scene, "");
    EXPECT_FALSE(state.selected_layer);

    // Pinning takes Front, the only reference, and records the character as its owner.
    open("Hero card");
    click("Pin reference");
    ASSERT_TRUE(state.pinned_reference);
    EXPECT_EQ(state.pinned_reference->asset_id, front);
    EXPECT_EQ(state.pinned_reference->owner, character_id);

    open("Hero card");
    click("Copy sheet");
    // Copy sheet runs as a background job, and finish_background_job drives it to the end so the
    // final status can be checked.
    EXPECT_TRUE(state.background_job);
    EXPECT_EQ(state.busy_text, "Preparing character reference sheet…");
    ASSERT_TRUE(test_support::finish_background_job(state, gui));
    EXPECT_EQ(state.status, "Reference sheet copied");
}

TEST_F(CharacterMenus, ReferenceMenuRemovesReferencesButNotTheCharactersOwnImage) {
    const std::uint64_t front = add_reference("Front");
    // Giving the character a size and copying Front's pixels under its id gives the character an
    // image of its own for the menu.
    character().width = 6;
    character().height = 4;
    state.image_store[character_id] = state.image_store[front];
    menu_character = character_id;

    // When the image is the character's own, the menu offers the sheet items but not removal.
    menu_image = character_id;
    open("Image card");
    EXPECT_TRUE(shows_text("Save sheet…"));
    EXPECT_FALSE(shows_text("Remove reference")) << "the character's own image";
    click("Pin reference");
    ASSERT_TRUE(state.pinned_reference);
    EXPECT_EQ(state.pinned_reference->asset_id, character_id);

    menu_image = front;
    open("Image card");
    // Removal is a single undoable edit that drops the id from the character's references and
    // keeps the asset in the library.
    click("Remove reference");
    EXPECT_TRUE(character().character.references.empty());
    EXPECT_EQ(state.story.assets.back().id, front) << "the image stays in the library";
    EXPECT_EQ(state.undo.size(), 1u);
    EXPECT_TRUE(state.dirty);
    EXPECT_EQ(state.edit_generation, 1u);

    // An extra frame lets the removal reach the menu before it is opened again.
    frames();
    open("Image card");
    EXPECT_FALSE(shows_text("Place")) << "no longer the character's image";
}

TEST_F(CharacterMenus, ReferenceMenuPlacesAndWaitsForTheSlot) {
    const std::uint64_t front = add_reference("Front");
    menu_character = character_id;
    menu_image = front;
    // Holding a receiver in background_job marks a job as running, so the sheet items fade while
    // Place stays live.
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    state.background_job = std::move(receiver);
    open("Image card");
    EXPECT_TRUE(faded("Copy sheet", "Place"));
    EXPECT_TRUE(faded("Save sheet…", "Place"));
    click("Place");
    // Place adds one layer to the first chapter and switches to the Chapters tab.
    ASSERT_EQ(state.story.chapters[0].layers.size(), 1u);
    EXPECT_EQ(state.library_tab, app::LibraryTab::Chapters);
}

}  // namespace
