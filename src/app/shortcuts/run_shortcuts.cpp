/*
 * Carries out queued shortcuts, mapping each action to a state change or to a call into the
 * history, file, lasso, import and snippet code. run_shortcuts swaps the pending list for an empty
 * one before running, so any shortcut queued during the run waits for the next call.
 */
#include "app/shortcuts/run_shortcuts.hpp"

#include <imgui.h>

#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/import_images/paste_image.hpp"
#include "app/lasso_ui/deselect.hpp"
#include "app/snippet_ui/begin_snippet.hpp"
#include "app/story_file/delete_selected_objects.hpp"
#include "app/story_file/save_story.hpp"
#include "app/story_file/file_requests.hpp"
#include "base/trim.hpp"

namespace app::shortcuts {

namespace {

void copy_story_style(AppState& state) {
    // A style that is empty or only whitespace opens the style window instead of being copied.
    if (base::trim(state.story.visual_style).empty()) {
        state.style_window_open = true;
        return;
    }
    ImGui::SetClipboardText(state.story.visual_style.c_str());
    state.status = "Style copied";
}

// Escape on the canvas: every gesture in progress ends; the pixel selection stays.
void end_gesture(AppState& state) {
    // Only points, drags, the pressed layer and guides are cleared; nothing here touches the
    // selection.
    state.tool_points.clear();
    state.pointer_drag.reset();
    state.resize_drag.reset();
    state.pressed_layer.reset();
    state.move_drag.reset();
    state.snap_guides.clear();
}

void run(AppState& state, const Shortcut& shortcut) {
    switch (shortcut.action) {
        case ShortcutAction::ToggleSettings: state.settings_open = !state.settings_open; return;
        case ShortcutAction::CopyStyle: copy_story_style(state); return;
        // The second argument is true only for SaveAs.
        case ShortcutAction::SaveAs: story_file::save_story(state, true); return;
        case ShortcutAction::Save: story_file::save_story(state, false); return;
        case ShortcutAction::Open: story_file::request_file_action(state, story_file::OpenRequest{}); return;
        // Open and New go through request_file_action rather than acting at once.
        case ShortcutAction::NewStory: story_file::request_file_action(state, story_file::NewStoryRequest{}); return;
        case ShortcutAction::CloseSettings: state.settings_open = false; return;
        case ShortcutAction::Redo: history::redo(state); return;
        case ShortcutAction::Deselect:
            lasso_ui::deselect(state);
            state.status = "Selection cleared";
            return;
        case ShortcutAction::Undo: history::undo(state); return;
        case ShortcutAction::PasteImage: import_images::paste_image(state, std::nullopt); return;
        case ShortcutAction::ToggleSnapping:
            // This flips the canvas's snapping copy, not the stored preferences, and clears guides
            // drawn under the old setting.
            state.snap_settings.snap_enabled = !state.snap_settings.snap_enabled;
            state.snap_guides.clear();
            return;
        case ShortcutAction::BackgroundSnippet:
            // Both snippet kinds get the display height from ImGui's IO.
            snippet_ui::begin_snippet(state, ImGui::GetIO().DisplaySize.y, snippet_ui::SnippetKind::Background);
            return;
        case ShortcutAction::CharacterSnippet:
            snippet_ui::begin_snippet(state, ImGui::GetIO().DisplaySize.y, snippet_ui::SnippetKind::Character);
            return;
        // The tool travels with the shortcut and was set when take_shortcuts queued it.
        case ShortcutAction::SelectTool: state.active_tool = shortcut.tool; return;
        case ShortcutAction::DeleteObject: delete_selected_objects(state); return;
        case ShortcutAction::EndGesture: end_gesture(state); return;
    }
}

}  // namespace

void run_shortcuts(AppState& state) {
    // std::exchange leaves pending_shortcuts empty, and the loop runs over the moved-out list.
    for (const Shortcut& shortcut : std::exchange(state.pending_shortcuts, {})) run(state, shortcut);
}

}  // namespace app::shortcuts
