#pragma once

#include <filesystem>

#include "app/story_file/file_request.hpp"
#include "base/error.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::story_file {

// The one entry for New, Open, Exit and Restore.
void request_file_action(AppState& state, FileRequest request);

// Opens a story archive on the UI thread and makes it the open story.
base::Result<void> open_story_path(AppState& state, const std::filesystem::path& path);

// Applies the reply of the background slot's job, if one has arrived.
void poll_background_job(AppState& state, platform::GuiContext& gui);

}  // namespace app::story_file
