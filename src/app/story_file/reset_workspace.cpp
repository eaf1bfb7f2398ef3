/*
 * Returns the per-story UI state in AppState to its starting values: view, chapter, selections,
 * open forms, beat focus, drags, tool points, previews and the undo and redo stacks. The
 * story_generation increment is what lets results that arrive later, such as save replies and the
 * running selection, see that they belong to an earlier story.
 */
#include "app/story_file/reset_workspace.hpp"

#include <limits>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/previews/invalidate_previews.hpp"
#include "app/recovery_ui/restart_recovery.hpp"

namespace app {

void reset_workspace(AppState& state) {
    // Breaks any open preset edit group while the old steps are still there; undo and redo are
    // emptied further down.
    history::break_preset_edit_group(state);
    state.settings_open = false;
    recovery_ui::restart_recovery(state);
    ++state.story_generation;

    // The view drops the previous story's zoom and scroll, and is set to fit.
    state.canvas_view.zoom = 0.0f;
    state.canvas_view.fit = true;
    state.canvas_view.pending_top = 0.0f;
    state.active_chapter = 0;

    state.selected_layer.reset();
    state.selected_asset.reset();
    state.open_location.reset();
    state.open_group.reset();
    state.selected_preset.reset();
    state.preview_chapter.reset();
    state.preview_sample_text = sample_dialogue;
    state.preview_mode = bubble_presets_ui::BubblePreviewMode::Phone;
    state.preset_name_edit.reset();
    state.character_scene.clear();
    state.quick_prompt_kind = characters::CharacterPromptKind::Turnaround;

    state.location_name_dialog.reset();
    state.dialogue_setup.reset();
    state.spacing_review.reset();
    state.reader.reset();
    state.pinned_reference.reset();
    state.snippet_editor.reset();
    state.character_camera.reset();
    state.style_window_open = false;
    state.story_setup.reset();
    state.pinned_reference_rect = {};

    state.library_tab = LibraryTab::Chapters;

    state.selected_beat.reset();
    state.focus_beat.reset();
    state.beat_anchor.reset();
    state.beat_anchor_request.reset();
    state.script_row_cache = {};

    // Cached previews were built from the old story's images.
    previews::invalidate_previews(state.previews);
    state.undo.clear();
    state.redo.clear();

    state.tool_points = {};
    state.snap_guides = {};
    state.pressed_layer.reset();
    state.pointer_drag.reset();
    state.resize_drag.reset();
    state.move_drag.reset();
    state.canvas_selection.reset();
    state.lasso_edge_layer.reset();
    state.lasso_edge_step_open = false;
    // Its result will be refused on arrival as belonging to another story.
    if (state.running_selection) state.running_selection->story_generation = std::numeric_limits<std::uint64_t>::max();
}

}  // namespace app
