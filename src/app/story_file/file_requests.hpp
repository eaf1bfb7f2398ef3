#pragma once

#include <filesystem>

#include "app/story_file/file_request.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::story_file {

// The one entry for New, Open, Exit and Restore: refused while a job holds
// the slot; waits behind "Save your story?" when there are unsaved changes
// outside the start screen; otherwise carried out at once.
void request_file_action(AppState& state, FileRequest request);

// Carries out and clears the pending request, if there is one.
void run_file_request(AppState& state);

// Opens a story archive on the UI thread and makes it the open story; a
// failure goes to the error window and leaves the open story as it was.
void open_story_path(AppState& state, const std::filesystem::path& path);

// Applies the reply of the background slot's job, if one has arrived.
void poll_background_job(AppState& state, platform::GuiContext& gui);

}  // namespace app::story_file
