/*
 * Checks the single background slot once per call. An empty channel leaves the job running; a
 * reply, an error or a closed channel ends the job and clears the slot. Each reply alternative
 * goes to its own handler. A save reply is checked against the current story and edit generations
 * before it marks the story clean, and it may resume the file request waiting behind the save
 * question. continue_after_save is cleared whenever a job ends, so a failed save leaves the
 * question open.
 */
#include <fmt/format.h>

#include <utility>

#include "app/app_state.hpp"
#include "app/cutout_ui/apply_scene_color.hpp"
#include "app/healing_ui/apply_image_ready.hpp"
#include "app/recovery_ui/restart_recovery.hpp"
#include "app/story_file/file_requests.hpp"
#include "base/path_text.hpp"

namespace app::story_file {

namespace {

void apply_saved(AppState& state, const SaveStoryReply& saved) {
    const std::string shown = base::path_text(saved.path);
    // reset_workspace moves story_generation on, so a save started before another story was opened
    // only reports where it went. For example, a save starts at generation 3 and Open moves the
    // generation to 4: the path is not adopted.
    if (saved.story_generation != state.story_generation) {
        state.status = "Previous story saved to " + shown;
        return;
    }
    state.story_path = saved.path;
    // Edits made during the write moved edit_generation on; the file is then behind the story, and
    // dirty and recovery stay.
    if (saved.edit_generation == state.edit_generation) {
        state.dirty = false;
        recovery_ui::clear_recovery_after_save(state);
    }
    state.status = "Saved " + shown;
    // Resumes the waiting request only when the save left the story clean; otherwise the question
    // stays open.
    if (state.continue_after_save && !state.dirty) {
        state.dialog.reset();
        run_file_request(state);
    }
}

void apply_exported(AppState& state, exporter::ExportReply summary) {
    state.status = fmt::format("Exported {} {} slices · {:.1f} MB", summary.files.size(),
                               exporter::format_label(summary.format),
                               static_cast<double>(summary.total_bytes) / 1'000'000.0);
    if (!summary.no_warnings) state.status += " · Check export warnings";
    state.last_export = std::move(summary);
}

void apply_reply(AppState& state, platform::GuiContext& gui, BackgroundReply reply) {
    std::visit(
        [&](auto& message) {
            using Message = std::decay_t<decltype(message)>;
            if constexpr (std::is_same_v<Message, SaveStoryReply>) apply_saved(state, message);
            else if constexpr (std::is_same_v<Message, exporter::ExportReply>) apply_exported(state, std::move(message));
            else if constexpr (std::is_same_v<Message, NoticeReply>) state.status = std::move(message.text);
            else if constexpr (std::is_same_v<Message, ImageReady>) healing_ui::apply_image_ready(state, gui, std::move(message));
            else cutout_ui::apply_scene_color(state, gui, message);
        },
        reply);
}

}  // namespace

void poll_background_job(AppState& state, platform::GuiContext& gui) {
    if (!state.background_job) return;
    auto received = state.background_job->try_recv();
    // Empty means the job is still working; any other receive error is treated as the worker
    // having stopped.
    if (!received && received.error() == base::RecvError::Empty) return;  // the update asks for a frame in 80 ms

    // The job is over either way.
    state.background_job.reset();
    // This separates three cases: the channel failed, the job reported its own error, or a reply
    // arrived.
    if (!received) {
        state.error_message = "The file worker stopped unexpectedly.";
    } else if (!*received) {
        state.error_message = received->error().message();
    } else {
        apply_reply(state, gui, std::move(**received));
    }
    state.continue_after_save = false;
}

}  // namespace app::story_file
