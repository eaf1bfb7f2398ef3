/*
 * Saves the story off the UI thread. save_story picks a target, forces the inkv extension and
 * snapshots the story together with only the images its assets use. It then hands a SaveStoryJob
 * to the background slot. The job carries the edit and story generations of the moment it was
 * built, and poll_background_job compares them on return to decide whether the save made the open
 * story clean. While a job holds the slot, the save is refused.
 */
#include "app/story_file/save_story.hpp"

#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "app/app_state.hpp"
#include "app/story_file/background_slot.hpp"
#include "base/ascii_case.hpp"
#include "model/copies.hpp"
#include "story_file/story_archive.hpp"

namespace app::story_file {

namespace {

constexpr const char* story_extension = "inkv";

// What the save worker owns.
struct SaveStoryJob {
    std::filesystem::path target;
    model::Story story;
    ::story_file::ImageStore images;
    std::uint64_t edit_generation = 0;
    std::uint64_t story_generation = 0;

    // Works only on the job's own copies. A write failure becomes the unexpected side of the
    // message; success becomes a reply naming the path and both generations.
    BackgroundMessage operator()() const {
        if (auto written = ::story_file::write_story_archive(target, story, images); !written) {
            return std::unexpected(std::move(written).error());
        }
        return SaveStoryReply{target, edit_generation, story_generation};
    }
};

std::optional<std::filesystem::path> ask_for_target(AppState& state) {
    // Without a dialog service there is no target and the save is refused.
    if (!state.file_dialogs) return std::nullopt;
    return state.file_dialogs->save_file(
        platform::SaveDialog{.title = {}, .filters = {story_file_filter()}, .default_name = "My story.inkv"});
}

}  // namespace

platform::FileFilter story_file_filter() { return {"Inkvale story", {story_extension}}; }

std::filesystem::path with_story_extension(std::filesystem::path chosen) {
    // For example, "tale.INKV" is kept as is, "tale.txt" becomes "tale.inkv", and "tale" becomes
    // "tale.inkv".
    if (base::equals_ignoring_ascii_case(chosen.extension().native(), ".inkv")) return chosen;
    chosen.replace_extension(story_extension);
    return chosen;
}

::story_file::ImageStore collect_story_images(const model::Story& story, const ::story_file::ImageStore& images) {
    ::story_file::ImageStore used;
    for (const model::Asset& asset : story.assets) {
        // Assets without an image entry are skipped, and image entries that no asset uses are left
        // out of the file.
        if (const auto found = images.find(asset.id); found != images.end()) used.insert(*found);
    }
    return used;
}

bool save_story(AppState& state, bool save_as) {
    if (state.background_job) return false;
    // The known path is reused unless save_as is set; a story with no path always asks.
    std::optional<std::filesystem::path> chosen = state.story_path;
    if (save_as || !chosen) chosen = ask_for_target(state);
    if (!chosen) return false;

    // The dialog asked about replacing the name the user typed; a different
    // file that the forced extension lands on needs a question of its own.
    std::filesystem::path target = with_story_extension(*chosen);
    std::error_code ignored;
    // symlink_status counts a link at the target, even a broken one, as existing; a status error
    // counts as absent. Declining, or having no dialog service, cancels the save.
    if (target != *chosen && std::filesystem::exists(std::filesystem::symlink_status(target, ignored)) &&
        (!state.file_dialogs || !state.file_dialogs->confirm_replace(target))) {
        return false;
    }

    // The story is cloned and its images gathered now, on the UI thread, so edits made after this
    // point do not reach the worker.
    SaveStoryJob job{std::move(target), model::clone_story(state.story),
                     collect_story_images(state.story, state.image_store), state.edit_generation,
                     state.story_generation};
    start_background_job(state, "Saving story…", std::move(job), repaint_handle(state));
    return true;
}

}  // namespace app::story_file
