/*
 * Starts the background job that builds a character reference sheet, either onto the clipboard or
 * into a PNG file. The export path chooses the file first. The job holds clone_asset and
 * clone_story results and the image store entries for the reference ids, not references into
 * state. Only one background job can hold the slot, so both entry points check
 * state.background_job first and report slot_taken in the status line.
 */
#include "app/character_io/reference_sheet.hpp"

#include <system_error>
#include <utility>

#include "app/app_state.hpp"
#include "app/character_io/find_character.hpp"
#include "app/reference_ui/reference_sheet_job.hpp"
#include "app/story_file/background_slot.hpp"
#include "characters/reference_ids.hpp"
#include "model/copies.hpp"
#include "platform/file_dialogs.hpp"

namespace app::character_io {

namespace {

constexpr const char* slot_taken = "Wait for the current file operation to finish.";

}  // namespace

void start_reference_sheet_job(AppState& state, std::uint64_t character_id,
                               std::optional<std::filesystem::path> png_path) {
    // This is checked before the character lookup, so a busy slot is reported even for a missing
    // character.
    if (state.background_job) {
        state.status = slot_taken;
        return;
    }
    const model::Asset* character = find_character(state.story, character_id);
    if (character == nullptr) return;
    const std::vector<std::uint64_t> ids = characters::reference_asset_ids(*character);
    if (ids.empty()) {
        state.status = "Add reference images to this character first.";
        return;
    }
    reference_ui::ReferenceSheetJob job{.character = model::clone_asset(*character),
                                        .story = model::clone_story(state.story),
                                        .images = {},
                                        .target = std::move(png_path),
                                        .clipboard = state.image_clipboard};
    // Ids with no image_store entry, or an empty one, are skipped, so the job may get fewer images
    // than there are ids.
    for (const std::uint64_t id : ids) {
        if (const auto found = state.image_store.find(id); found != state.image_store.end() && found->second) {
            job.images.emplace(id, found->second);
        }
    }
    // The lambda owns the moved job, and repaint_handle(state) is passed alongside it.
    story_file::start_background_job(
        state, "Preparing character reference sheet…",
        [job = std::move(job)] { return reference_ui::run_reference_sheet_job(job); }, story_file::repaint_handle(state));
}

void export_reference_sheet(AppState& state, std::uint64_t character_id) {
    // This is checked before the dialog, so nobody is asked for a path while the job could not
    // start.
    if (state.background_job) {
        state.status = slot_taken;
        return;
    }
    if (!state.file_dialogs) return;
    const auto chosen = state.file_dialogs->save_file(platform::SaveDialog{
        .title = "Export character reference sheet",
        .filters = {{"PNG reference sheet", {"png"}}},
        .default_name = "Character references.png",
    });
    if (!chosen) return;
    std::filesystem::path path = *chosen;
    // "sheet.jpg" becomes "sheet.png", and "sheet" becomes "sheet.png".
    path.replace_extension("png");
    // The dialog asked about the typed name only.
    std::error_code error;
    // symlink_status also counts a dangling link as existing. On error it yields a not-found
    // status, so exists is false.
    const bool taken = std::filesystem::exists(std::filesystem::symlink_status(path, error));
    // The dialog's own overwrite check covered *chosen, so the question is asked only when the
    // extension changed the path.
    if (path != *chosen && taken && !state.file_dialogs->confirm_replace(path)) return;
    start_reference_sheet_job(state, character_id, std::move(path));
}

}  // namespace app::character_io
