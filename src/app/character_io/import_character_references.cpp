/*
 * Runs a multi-file open dialog limited to PNG, JPEG and WebP extensions and passes each readable
 * file to add_character_reference. It does nothing when no dialog service is set. error_message is
 * assigned for each failure, so after several failures it holds the last one.
 */
#include "app/character_io/import_character_references.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "app/character_io/add_character_reference.hpp"
#include "app/import_images/read_image_file.hpp"
#include "base/path_text.hpp"
#include "platform/file_dialogs.hpp"

namespace app::character_io {

void import_character_references(AppState& state, std::uint64_t character_id) {
    if (!state.file_dialogs) return;
    const auto paths = state.file_dialogs->open_files(platform::OpenDialog{
        .title = "Add character references", .filters = {{"Images", {"png", "jpg", "jpeg", "webp"}}}});
    for (const std::filesystem::path& path : paths) {
        // The second argument is the message read_image_file uses for an oversized file.
        auto bytes = import_images::read_image_file(path, "Reference image exceeds 64 MB");
        if (!bytes) {
            state.error_message = "Could not add reference: " + bytes.error().message();
            continue;
        }
        // The stem is the label, so "hero.png" is labelled "hero".
        add_character_reference(state, character_id, std::move(*bytes), base::path_text(path.stem()));
    }
}

}  // namespace app::character_io
