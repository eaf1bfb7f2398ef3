/*
 * Imports image files from disk: import_images_dialog asks for any number of png, jpg, jpeg or
 * webp files and hands each to import_image_file, which reads the bytes with a 64 MB refusal text
 * and passes them to add_image_bytes under their file name.
 */
#include "app/import_images/import_files.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "app/import_images/add_image_bytes.hpp"
#include "app/import_images/read_image_file.hpp"
#include "base/path_text.hpp"
#include "platform/file_dialogs.hpp"

namespace app::import_images {

void import_images_dialog(AppState& state) {
    // Without a file dialog service nothing happens.
    if (!state.file_dialogs) return;
    const auto paths = state.file_dialogs->open_files(
        platform::OpenDialog{.title = {}, .filters = {{"Images", {"png", "jpg", "jpeg", "webp"}}}});
    // Files are imported one by one; a failed file sets error_message but later files are still
    // tried.
    for (const std::filesystem::path& path : paths) import_image_file(state, path, false, std::nullopt);
}

void import_image_file(AppState& state, const std::filesystem::path& path, bool place,
                       std::optional<model::Point> point) {
    auto bytes = read_image_file(path, "Image exceeds the 64 MB import limit.");
    if (!bytes) {
        // Read failures, the size refusal included, are prefixed here.
        state.error_message = "Could not import image: " + bytes.error().message();
        return;
    }
    add_image_bytes(state, std::move(*bytes), base::path_text(path.filename()), place, point);
}

}  // namespace app::import_images
