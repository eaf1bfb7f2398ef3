#include "app/story_file/file_requests.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "story_file/story_archive.hpp"

namespace app::story_file {

void request_file_action(AppState& state, FileRequest request) {
    if (std::holds_alternative<ExitRequest>(request)) {
        if (!state.dirty || state.start_screen) {
            state.close_allowed = true;
            return;
        }
        state.pending_file_request = std::move(request);
        state.dialog = DialogKind::SaveChanges;
        return;
    }
    state.pending_file_request = std::move(request);
}

base::Result<void> open_story_path(AppState& state, const std::filesystem::path& path) {
    auto loaded = ::story_file::read_story_archive(path);
    if (!loaded) return std::unexpected(std::move(loaded).error().context("Could not open the story"));
    state.story = std::move(loaded->story);
    state.image_store = std::move(loaded->images);
    state.story_path = path;
    state.dirty = false;
    state.start_screen = false;
    ++state.story_generation;
    return {};
}

void poll_background_job(AppState&, platform::GuiContext&) {}

}  // namespace app::story_file
