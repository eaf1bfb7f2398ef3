/*
 * Answers the unsaved-changes question through the pending file request and the
 * continue_after_save flag.
 */
#include "app/story_setup_ui/unsaved_changes_buttons.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/motion/motion_button.hpp"
#include "app/story_file/file_requests.hpp"
#include "app/story_file/save_story.hpp"

namespace app::story_setup_ui {

void unsaved_changes_buttons(AppState& state, motion::MotionContext& context) {
    if (motion::primary_button(context, "Save & continue").clicked) {
        // True only if a save actually started; poll_background_job then resumes the request once
        // the save leaves the story clean.
        state.continue_after_save = story_file::save_story(state, false);
    }
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Discard"), context).clicked) {
        state.dialog.reset();
        // The dialog is closed first, so a request that opens a dialog of its own is not undone.
        story_file::run_file_request(state);
    }
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Cancel"), context).clicked) {
        state.dialog.reset();
        state.pending_file_request.reset();
    }
}

}  // namespace app::story_setup_ui
