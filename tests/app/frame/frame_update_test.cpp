/*
 * Runs whole frames through the test driver against the sample story to check frame-level
 * behaviour. This covers closing the window with and without unsaved changes, which state counts
 * as busy, dropping menus on a tab change, panel and bar layout, and the reader's Escape handling.
 * The FrameUpdate fixture builds a plain state with the start screen off and looks windows up by
 * name in the ImGui context; the layout checks assume a 1280 by 760 window. The snap and
 * preset-edit-group tests call the frame steps directly on their own states.
 */
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "app/app_driver.hpp"
#include "app/frame/frame_steps.hpp"
#include "app/frame/is_busy.hpp"
#include "model/sample_story.hpp"

namespace {

using namespace std::chrono_literals;

class FrameUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = driver_.plain_state();
        state_->story = model::sample_story();
        state_->start_screen = false;
    }

    // Null when no window of that name exists in the current context.
    ImGuiWindow* window(const char* name) { return ImGui::FindWindowByName(name); }

    test_support::AppDriver driver_;
    std::unique_ptr<app::AppState> state_;
};

TEST_F(FrameUpdate, ClosingWithACleanStoryClosesInTheSameFrame) {
    // With dirty unset there is nothing to ask, so the same frame both allows the close and
    // performs it.
    driver_.harness.pending_input().close_requested = true;
    driver_.frame(*state_);
    EXPECT_TRUE(state_->close_allowed);
    EXPECT_TRUE(driver_.gui.close_window);
}

TEST_F(FrameUpdate, ClosingWithUnsavedChangesAsksFirst) {
    state_->dirty = true;
    // An open form that the save question must take the place of; the test checks it is gone.
    state_->story_setup = app::StorySetup{};
    driver_.harness.pending_input().close_requested = true;
    driver_.frame(*state_);
    // The platform's close is cancelled while the save-changes dialog asks.
    EXPECT_TRUE(driver_.gui.cancel_close);
    EXPECT_FALSE(driver_.gui.close_window);
    EXPECT_FALSE(state_->close_allowed);
    EXPECT_FALSE(state_->story_setup);
    EXPECT_EQ(state_->dialog, app::DialogKind::SaveChanges);
}

TEST_F(FrameUpdate, OnceCloseIsAllowedEveryFrameClosesTheWindow) {
    // close_allowed stays set, so every later frame asks the platform to close again.
    state_->close_allowed = true;
    driver_.frame(*state_);
    EXPECT_TRUE(driver_.gui.close_window);
    driver_.frame(*state_);
    EXPECT_TRUE(driver_.gui.close_window);
}

TEST(IsBusy, EachDialogFormWindowAndTheReaderCounts) {
    const std::function<void(app::AppState&)> openers[] = {
        [](app::AppState& s) { s.dialog = app::DialogKind::NewChapter; },
        [](app::AppState& s) { s.character_camera = app::characters_ui::CharacterCameraDialog{}; },
        [](app::AppState& s) { s.snippet_editor = app::snippet_ui::SnippetEditor{}; },
        [](app::AppState& s) { s.story_setup = app::StorySetup{}; },
        [](app::AppState& s) { s.location_name_dialog = app::location_workspace::LocationNameDialog{}; },
        [](app::AppState& s) { s.dialogue_setup = app::dialogue_ui::DialogueSetup{}; },
        [](app::AppState& s) { s.spacing_review = app::spacing_ui::SpacingReview{}; },
        [](app::AppState& s) { s.export_window_open = true; },
        [](app::AppState& s) { s.style_window_open = true; },
        [](app::AppState& s) { s.error_message = "Broken"; },
        [](app::AppState& s) { s.reader = app::reader_ui::ReaderState{}; },
    };
    app::AppState idle;
    idle.busy_text = "Saving story…";  // a background job does not count
    EXPECT_FALSE(app::is_busy(idle));
    // A fresh state for each opener, so each busy result comes from that one field alone.
    for (const auto& open : openers) {
        app::AppState state;
        open(state);
        EXPECT_TRUE(app::is_busy(state));
    }
}

TEST_F(FrameUpdate, ChangingTheTabClosesOpenMenusInTheNextFrame) {
    // Two frames first, so the library layout exists before the pointer is placed.
    driver_.frames(*state_, 2);
    // A right click on empty library space opens the blank-area menu.
    driver_.harness.move_pointer({100.0f, 620.0f});
    driver_.frame(*state_);
    driver_.harness.press_button(GLFW_MOUSE_BUTTON_RIGHT);
    driver_.harness.release_button(GLFW_MOUSE_BUTTON_RIGHT);
    driver_.frames(*state_, 2);
    ASSERT_TRUE(state_->blank_menu.open);
    // An object menu target set by hand; a frame without a tab change must leave it and the blank
    // menu alone.
    state_->object_menu_target = app::AppState::ObjectMenuTarget{1, 2, {}};
    driver_.frame(*state_);
    EXPECT_TRUE(state_->blank_menu.open);  // nothing changed
    EXPECT_TRUE(state_->object_menu_target);

    // A menu left open by a widget of the frame.
    driver_.harness.run_frame([] {
        ImGui::Begin("widget");
        ImGui::OpenPopup("some menu");
        ImGui::End();
    });
    // Exactly one popup is open, the one the widget left.
    ASSERT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 1);
    // A pending text command and a new tab in the same frame: that frame must clear the blank
    // menu, the object menu target, the command and the widget's popup.
    state_->pending_text_command = app::context_ui::PendingTextCommand{};
    state_->library_tab = app::LibraryTab::Images;
    driver_.frame(*state_);
    EXPECT_FALSE(state_->blank_menu.open);
    EXPECT_FALSE(state_->object_menu_target);
    EXPECT_FALSE(state_->pending_text_command);
    EXPECT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 0);
}

TEST_F(FrameUpdate, BubblesTabShowsThePresetInspectorOnlyWithPresets) {
    state_->library_tab = app::LibraryTab::Bubbles;
    ASSERT_FALSE(state_->story.bubble_presets.empty());
    driver_.frames(*state_, 2);
    ImGuiWindow* inspector = window("preset_inspector");
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->Active);
    // The inspector has a fixed width of 280.
    EXPECT_EQ(inspector->Size.x, 280.0f);
    // This tab shows no canvas page, so its rect stays empty.
    EXPECT_TRUE(state_->canvas_page_rect.is_empty());

    state_->story.bubble_presets.clear();
    driver_.frames(*state_, 2);
    EXPECT_FALSE(window("preset_inspector")->Active);
    // The preview fills the space the inspector would take.
    ImGuiWindow* central = window("central");
    ASSERT_NE(central, nullptr);
    // The window is 1280 wide, so the central area reaching x 1280 leaves nothing to its right.
    EXPECT_EQ(central->Pos.x + central->Size.x, 1280.0f);
}

TEST_F(FrameUpdate, BarsHaveTheirHeights) {
    driver_.frames(*state_, 2);
    EXPECT_EQ(window("top")->Size.y, 48.0f);
    EXPECT_EQ(window("status")->Size.y, 22.0f);
    // The status bar sits flush with the bottom of the 760-high window.
    EXPECT_EQ(window("status")->Pos.y, 760.0f - 22.0f);
}

TEST_F(FrameUpdate, SettingsOnTheStartScreenShowsOnlyTheSettingsPage) {
    state_->start_screen = true;
    state_->settings_open = true;
    driver_.frames(*state_, 2);
    ImGuiWindow* central = window("central");
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(central->Pos.x, 0.0f);
    // Full window width from x 0, with no panel beside the settings page.
    EXPECT_EQ(central->Size.x, 1280.0f);
}

TEST_F(FrameUpdate, AReaderWhoseChapterVanishedEndsWithAnImmediateRepaint) {
    // A chapter id the sample story does not contain.
    state_->reader = app::reader_ui::ReaderState{9999};
    driver_.frame(*state_);
    EXPECT_FALSE(state_->reader);
    // Dropping the reader must ask for a repaint at once, not after an idle wait.
    EXPECT_EQ(driver_.repaint_in(), 0ms);
}

TEST_F(FrameUpdate, EscapeClosesTheReaderUnlessTheErrorNoticeShows) {
    const std::uint64_t chapter = state_->story.chapters[0].id;
    state_->reader = app::reader_ui::ReaderState{chapter};
    // While the error notice shows, Escape must leave the reader open.
    state_->error_message = "Broken";
    driver_.harness.press_key(GLFW_KEY_ESCAPE);
    driver_.frame(*state_);
    EXPECT_TRUE(state_->reader);

    state_->error_message.reset();
    // The window loop takes the frame the new notice asked for.
    static_cast<void>(driver_.gui.repaint->take_due(platform::MonotonicTime::max()));
    driver_.harness.release_key(GLFW_KEY_ESCAPE);
    // Only a press without modifiers counts.
    driver_.harness.press_key(GLFW_KEY_ESCAPE, {.shift = true});
    // Each press comes in a frame of its own: run them all.
    while (driver_.harness.input_waiting()) driver_.frame(*state_);
    EXPECT_TRUE(state_->reader);
    driver_.harness.release_key(GLFW_KEY_ESCAPE, {.shift = true});
    while (driver_.harness.input_waiting()) driver_.frame(*state_);
    driver_.harness.press_key(GLFW_KEY_ESCAPE);
    driver_.frame(*state_);
    // A plain press with no notice closes the reader and asks for an immediate repaint.
    EXPECT_FALSE(state_->reader);
    EXPECT_EQ(driver_.repaint_in(), 0ms);
}

TEST(SnapPreferences, ThresholdIsClampedAndOnlyChangesCount) {
    struct Case {
        float threshold;
        float stored;
    };
    // Below 3 clamps to 3, above 16 to 16, and in-range values stay; infinity gives 8 rather than
    // 16, so non-finite values are replaced before any clamping.
    const Case cases[] = {{2.0f, 3.0f}, {17.0f, 16.0f}, {9.5f, 9.5f},
                          {std::numeric_limits<float>::quiet_NaN(), 8.0f},
                          {std::numeric_limits<float>::infinity(), 8.0f}};
    for (const Case& c : cases) {
        app::appearance::Preferences preferences;
        geometry::SnapSettings snap;
        snap.snap_threshold_px = c.threshold;
        app::frame::sync_snap_preferences(preferences, snap);
        EXPECT_EQ(preferences.snap_threshold_px, c.stored) << c.threshold;
    }
    app::appearance::Preferences preferences;
    geometry::SnapSettings snap;
    // Default preferences and default snap settings already agree, so the sync reports no change.
    EXPECT_FALSE(app::frame::sync_snap_preferences(preferences, snap));
    snap.snap_objects = false;
    EXPECT_TRUE(app::frame::sync_snap_preferences(preferences, snap));
    EXPECT_FALSE(preferences.snap_objects);
    // Syncing the same values again reports no change, so frames that change nothing don't keep
    // scheduling saves.
    EXPECT_FALSE(app::frame::sync_snap_preferences(preferences, snap));
}

TEST_F(FrameUpdate, ToggledSnappingSchedulesTheSettingsSave) {
    driver_.frame(*state_);
    EXPECT_FALSE(state_->settings_save_due);
    state_->snap_settings.snap_enabled = false;
    driver_.frame(*state_);
    // The save falls due at the monotonic time of the frame that saw the change.
    EXPECT_EQ(state_->settings_save_due, driver_.time->monotonic);
}

class PresetEditGroup : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::sample_story();
        state_.start_screen = false;
        state_.library_tab = app::LibraryTab::Bubbles;
        preset_ = state_.story.bubble_presets.front().id;
        // A group matching the current story generation, preset and edit generation, so only the
        // change each test makes can end it.
        state_.preset_edit_group = {.story_generation = state_.story_generation,
                                    .preset_id = preset_,
                                    .edit_generation = state_.edit_generation,
                                    .control = 1};
    }
    bool group_open() const { return state_.preset_edit_group.has_value(); }

    app::AppState state_;
    std::uint64_t preset_ = 0;
};

TEST_F(PresetEditGroup, ReleasingTheButtonEndsTheGroupWithoutABreak) {
    state_.preset_edit_break = true;
    // Button released and focus kept: the group ends normally and a pending break is cleared.
    app::frame::end_preset_edit_group(state_, false, true);
    EXPECT_FALSE(group_open());
    EXPECT_FALSE(state_.preset_edit_break);
}

TEST_F(PresetEditGroup, AHeldDragOnTheSamePresetKeepsTheGroup) {
    app::frame::end_preset_edit_group(state_, true, true);
    EXPECT_TRUE(group_open());
    EXPECT_FALSE(state_.preset_edit_break);
}

TEST_F(PresetEditGroup, LeavingTheBubblesTabOrLosingFocusBreaksTheGroup) {
    state_.library_tab = app::LibraryTab::Chapters;
    app::frame::end_preset_edit_group(state_, true, true);
    EXPECT_FALSE(group_open());
    EXPECT_TRUE(state_.preset_edit_break);

    // SetUp again restores a fresh matching group for the second case.
    SetUp();
    state_.preset_edit_break = false;
    app::frame::end_preset_edit_group(state_, true, false);
    EXPECT_FALSE(group_open());
    EXPECT_TRUE(state_.preset_edit_break);
}

TEST_F(PresetEditGroup, AnotherEditOrPresetBreaksTheGroup) {
    ++state_.edit_generation;
    app::frame::end_preset_edit_group(state_, true, true);
    EXPECT_FALSE(group_open());
    EXPECT_TRUE(state_.preset_edit_break);

    SetUp();
    // A different preset from the one the group was opened on.
    state_.selected_preset = state_.story.bubble_presets.back().id;
    ASSERT_NE(*state_.selected_preset, preset_);
    app::frame::end_preset_edit_group(state_, true, true);
    // Only the group's end is checked here, not the break flag.
    EXPECT_FALSE(group_open());
}

TEST_F(PresetEditGroup, WithoutAGroupABreakIsKeptWhileHeldElsewhere) {
    state_.preset_edit_group.reset();
    state_.preset_edit_break = true;
    state_.settings_open = true;
    app::frame::end_preset_edit_group(state_, true, true);
    // With no group to end and the button still held, the existing break stays set.
    EXPECT_TRUE(state_.preset_edit_break);
}

}  // namespace
