/*
 * Lets the user pick image files and adds each as a reference of the group: the platform dialog
 * returns the paths, each file is read with the size message for oversized files, and
 * add_group_reference stores its bytes named after the file's stem.
 */
#include "app/groups_ui/import_group_references.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "app/groups_ui/add_group_reference.hpp"
#include "app/import_images/read_image_file.hpp"
#include "base/path_text.hpp"
#include "platform/file_dialogs.hpp"

namespace app::groups_ui {

void import_group_references(AppState& state, std::uint64_t group_id) {
    // Without a file dialog service nothing happens, not even an error.
    if (!state.file_dialogs) return;
    const std::vector<std::filesystem::path> paths = state.file_dialogs->open_files(
        platform::OpenDialog{.title = "Add group references", .filters = {{"Images", {"png", "jpg", "jpeg", "webp"}}}});
    for (const std::filesystem::path& path : paths) {
        auto bytes = import_images::read_image_file(path, "Reference exceeds 64 MB");
        if (!bytes) {
            // Each failure overwrites error_message, so after several failures only the last is
            // shown.
            state.error_message = bytes.error().message();
            continue;
        }
        add_group_reference(state, group_id, std::move(*bytes), base::path_text(path.stem()));
    }
}

}  // namespace app::groups_ui
