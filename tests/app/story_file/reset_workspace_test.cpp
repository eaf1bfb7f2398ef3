/*
 * Checks that reset_workspace clears per-story view and edit state while leaving the story itself
 * and the user's ongoing settings alone. The first test sets each field to a non-default value,
 * calls the reset once, then splits its checks into fields that must return to defaults and fields
 * that must keep their values. The second covers the preset-edit flag when no edit was under way.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/app_state.hpp"
#include "app/story_file/reset_workspace.hpp"
#include "model/sample_story.hpp"

namespace {

TEST(ResetWorkspace, ForgetsWhatBelongedToThePreviousStory) {
    app::AppState state;
    state.story = model::sample_story();
    // An edit group in progress is what makes the reset set preset_edit_break, as the second test
    // shows by its absence.
    state.preset_edit_group = app::PresetEditGroup{.control = 2};
    state.settings_open = true;
    state.recovery_status = "Recovery copy is up to date";
    state.last_recovery_revision = 4;
    state.restored_from = recovery::RecoveryEntry{};
    state.canvas_view = {.zoom = 2.0f, .fit = false, .top_y = 350.0f, .pending_top = 90.0f};
    state.active_chapter = 1;
    state.selected_layer = 3;
    state.selected_asset = 4;
    state.open_location = 5;
    state.open_group = 6;
    state.selected_preset = 7;
    state.preview_chapter = 8;
    state.preview_sample_text = "Other line";
    state.preview_mode = app::bubble_presets_ui::BubblePreviewMode::Fit;
    state.preset_name_edit = app::PresetNameEdit{7, "Draft"};
    state.character_scene = "On the roof";
    state.quick_prompt_kind = characters::CharacterPromptKind::Scene;
    state.reader = app::reader_ui::ReaderState{};
    state.pinned_reference = app::reference_ui::PinnedReference{};
    state.snippet_editor = app::snippet_ui::SnippetEditor{};
    state.style_window_open = true;
    state.story_setup = app::StorySetup{};
    state.library_tab = app::LibraryTab::Groups;
    state.selected_beat = 9;
    state.beat_anchor = std::pair<std::uint64_t, float>{9, 0.5f};
    state.script_row_cache.beats = {{1, 0, 0.0f, 0.0f}, {2, 1, 0.0f, 0.0f}};
    state.undo.push_back(state.story);
    state.redo.push_back(state.story);
    state.tool_points = {{1.0f, 2.0f}};
    state.pressed_layer = 3;
    state.move_drag = app::canvas::MoveDrag{};
    state.lasso_edge_layer = 3;
    state.lasso_edge_step_open = true;
    state.running_selection.emplace();
    // Read before the reset, since the reset is expected to advance this shared counter by exactly
    // one.
    const auto previews_before = state.previews.preview_generation->load();
    // Left alone: the caller's and the user's own settings.
    state.dirty = true;
    state.status = "Kept";
    state.edit_generation = 11;
    state.active_tool = app::canvas::CanvasTool::Lasso;
    state.dialog = app::DialogKind::SaveChanges;
    state.error_message = "Kept too";
    state.export_window_open = true;
    state.recovery_window_open = true;
    state.brush_size = 19.0f;

    app::reset_workspace(state);

    EXPECT_FALSE(state.preset_edit_group);
    EXPECT_TRUE(state.preset_edit_break);
    EXPECT_FALSE(state.settings_open);
    EXPECT_EQ(state.recovery_status, "Recovery copies every minute while editing");
    EXPECT_FALSE(state.last_recovery_revision);
    EXPECT_FALSE(state.restored_from);
    // story_generation is never set in this test, so the single reset accounts for it reaching 1.
    EXPECT_EQ(state.story_generation, 1u);
    // Zoom and pending_top are cleared and fit is turned back on, but top_y keeps its 350.
    EXPECT_EQ(state.canvas_view, (app::canvas::CanvasView{.zoom = 0.0f, .fit = true, .top_y = 350.0f, .pending_top = 0.0f}));
    EXPECT_EQ(state.active_chapter, 0u);
    EXPECT_FALSE(state.selected_layer || state.selected_asset || state.open_location || state.open_group ||
                 state.selected_preset || state.preset_name_edit);
    // Preview text and mode, the scene text and the prompt kind go back to fixed defaults rather
    // than being emptied.
    EXPECT_EQ(state.preview_sample_text, "I thought you might be here.");
    EXPECT_FALSE(state.preview_chapter);
    EXPECT_EQ(state.preview_mode, app::bubble_presets_ui::BubblePreviewMode::Phone);
    EXPECT_EQ(state.character_scene, "");
    EXPECT_EQ(state.quick_prompt_kind, characters::CharacterPromptKind::Turnaround);
    EXPECT_FALSE(state.reader || state.pinned_reference || state.snippet_editor || state.story_setup);
    EXPECT_FALSE(state.style_window_open);
    EXPECT_EQ(state.library_tab, app::LibraryTab::Chapters);
    EXPECT_FALSE(state.selected_beat || state.beat_anchor);
    EXPECT_TRUE(state.script_row_cache.beats.empty());
    EXPECT_EQ(state.previews.preview_generation->load(), previews_before + 1);
    EXPECT_TRUE(state.undo.empty());
    EXPECT_TRUE(state.redo.empty());
    EXPECT_TRUE(state.tool_points.empty());
    EXPECT_FALSE(state.pressed_layer || state.move_drag || state.lasso_edge_layer);
    EXPECT_FALSE(state.lasso_edge_step_open);
    // The running selection is kept but stamped with the largest possible generation, so it no
    // longer matches the current story's generation of 1.
    EXPECT_EQ(state.running_selection->story_generation, std::numeric_limits<std::uint64_t>::max());

    EXPECT_TRUE(state.dirty);
    EXPECT_EQ(state.status, "Kept");
    EXPECT_EQ(state.edit_generation, 11u);
    EXPECT_EQ(state.active_tool, app::canvas::CanvasTool::Lasso);
    EXPECT_EQ(state.dialog, app::DialogKind::SaveChanges);
    EXPECT_EQ(state.error_message, "Kept too");
    EXPECT_TRUE(state.export_window_open);
    EXPECT_TRUE(state.recovery_window_open);
    EXPECT_EQ(state.brush_size, 19.0f);
    // The reset leaves the story as it was; replacing it is up to the caller.
    EXPECT_EQ(state.story, model::sample_story());
}

// With no preset edit there is nothing to interrupt, so the break flag stays false.
TEST(ResetWorkspace, WithoutAPresetEditNothingCountsAsInterrupted) {
    app::AppState state;
    app::reset_workspace(state);
    EXPECT_FALSE(state.preset_edit_break);
}

}  // namespace
