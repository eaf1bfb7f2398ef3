/*
 * Exports the active chapter on a worker thread into a new folder, named from the clock, inside a
 * folder the user picks. start_export copies the chapter, images, settings and wall clock into an
 * ExportJob, so the worker reads nothing from AppState. The job names the folder when it runs,
 * creates it and calls export_chapter. Each failure becomes the job's error message.
 */
#include "app/story_file/export_job.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "app/app_state.hpp"
#include "app/story_file/background_slot.hpp"
#include "base/os_error.hpp"
#include "exporter/export_chapter.hpp"
#include "platform/file_dialogs.hpp"

namespace app::story_file {

namespace {

// What the export worker owns.
struct ExportJob {
    std::filesystem::path chosen_folder;
    model::Chapter chapter;
    ::story_file::ImageStore images;
    exporter::ExportSettings settings;
    std::function<platform::WallTime()> wall_clock;

    BackgroundMessage operator()() const {
        // The clock is read on the worker when the job runs, not when the export was clicked.
        auto name = export_folder_name(wall_clock());
        if (!name) return std::unexpected(std::move(name).error());
        const std::filesystem::path folder = chosen_folder / *name;
        // mkdir, unlike create_directory, reports a folder that is already there.
        if (::mkdir(folder.c_str(), 0777) != 0) {
            return std::unexpected(base::os_error().context("Cannot create export directory"));
        }
        auto summary = exporter::export_chapter(chapter, images, folder, settings);
        if (!summary) return std::unexpected(std::move(summary).error());
        return std::move(*summary);
    }
};

}  // namespace

base::Result<std::string> export_folder_name(platform::WallTime now) {
    const auto since_epoch = now.time_since_epoch();
    // A time before the epoch is rejected before the conversion. For example, 1.5 s after the
    // epoch gives the suffix "1500".
    if (since_epoch.count() < 0) return base::fail("The system clock is set before 1970");
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    return "Inkvale-export-" + std::to_string(milliseconds);
}

void start_export(AppState& state) {
    state.export_window_open = false;
    // The export window closes even when nothing is started: when the slot is taken, there is no
    // dialog service, or the active chapter index is out of range.
    if (state.background_job || !state.file_dialogs) return;
    if (state.active_chapter >= state.story.chapters.size()) return;
    const auto folder = state.file_dialogs->pick_folder("Choose export folder");
    // A cancelled folder picker returns nothing, and then nothing is exported.
    if (!folder) return;
    ExportJob job{*folder, state.story.chapters[state.active_chapter], state.image_store, state.export_settings,
                  state.clocks.wall};
    start_background_job(state, "Exporting comic slices…", std::move(job), repaint_handle(state));
}

}  // namespace app::story_file
