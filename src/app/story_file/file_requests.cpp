/*
 * Routes New, Open, Exit and Restore through one pending slot in AppState. request_file_action
 * parks the request and then either runs it at once or raises the save question. run_file_request
 * later takes the request out and dispatches on its alternative. Open and Restore replace the
 * story, image store and path, then call reset_workspace so that nothing of the old story lingers;
 * a failed load only sets error_message. The save question's buttons and apply_saved come back
 * through run_file_request.
 */
#include "app/story_file/file_requests.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "app/recovery_ui/restart_recovery.hpp"
#include "app/story_file/reset_workspace.hpp"
#include "app/story_file/save_story.hpp"
#include "recovery/open_recovery.hpp"
#include "story_file/story_archive.hpp"

namespace app::story_file {

namespace {

// Shown in the status line when a request arrives while a background job holds the slot; the
// request is dropped, not queued.
constexpr const char* busy_refusal = "Wait for the current file operation to finish.";

void begin_new_story(AppState& state) {
    state.dialog.reset();
    state.style_window_open = false;
    state.story_setup = StorySetup{};
}

void open_story(AppState& state, const std::optional<std::filesystem::path>& path) {
    if (path) {
        open_story_path(state, *path);
        return;
    }
    // Without a dialog service nothing is asked and nothing changes.
    if (!state.file_dialogs) return;
    const auto chosen = state.file_dialogs->open_file(platform::OpenDialog{.title = {}, .filters = {story_file_filter()}});
    if (chosen) open_story_path(state, *chosen);
}

void exit_program(AppState& state) {
    recovery_ui::restart_recovery(state);
    state.close_allowed = true;
}

void restore_copy(AppState& state, const recovery::RecoveryEntry& entry) {
    auto loaded = recovery::open_recovery(entry);
    if (!loaded) {
        state.error_message = "Could not restore this recovery copy: " + loaded.error().message();
        return;
    }
    state.story = std::move(loaded->story);
    state.image_store = std::move(loaded->images);
    // A restored copy has no file of its own, so the next save asks for a path.
    state.story_path.reset();
    reset_workspace(state);
    state.dirty = true;
    state.start_screen = false;
    ++state.edit_generation;
    state.restored_from = entry;
    state.recovery_window_open = false;
    state.status = "Recovered · unsaved copy";
}

}  // namespace

void request_file_action(AppState& state, FileRequest request) {
    if (state.background_job) {
        state.status = busy_refusal;
        return;
    }
    state.pending_file_request = std::move(request);
    // On the start screen, unsaved changes do not prompt and the request runs straight away.
    if (state.dirty && !state.start_screen) {
        state.dialog = DialogKind::SaveChanges;
        return;
    }
    run_file_request(state);
}

void run_file_request(AppState& state) {
    if (!state.pending_file_request) return;
    // The request is moved out and the slot cleared before dispatch, so a handler that files or
    // runs a request finds the slot empty.
    FileRequest request = std::move(*state.pending_file_request);
    state.pending_file_request.reset();
    std::visit(
        [&](auto& action) {
            using Action = std::decay_t<decltype(action)>;
            // Any alternative other than the three named ones lands in restore_copy and must carry
            // an entry.
            if constexpr (std::is_same_v<Action, NewStoryRequest>) begin_new_story(state);
            else if constexpr (std::is_same_v<Action, OpenRequest>) open_story(state, action.path);
            else if constexpr (std::is_same_v<Action, ExitRequest>) exit_program(state);
            else restore_copy(state, action.entry);
        },
        request);
}

void open_story_path(AppState& state, const std::filesystem::path& path) {
    auto loaded = ::story_file::read_story_archive(path);
    if (!loaded) {
        state.error_message = "Could not open the story: " + loaded.error().message();
        return;
    }
    state.story = std::move(loaded->story);
    state.image_store = std::move(loaded->images);
    state.story_path = path;
    reset_workspace(state);
    // An opened story matches its file, so it is clean and edit_generation is left alone, unlike
    // after a restore.
    state.dirty = false;
    state.start_screen = false;
    state.status = "Opened";
}

}  // namespace app::story_file
