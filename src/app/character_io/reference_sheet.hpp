#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace app {
struct AppState;
}

namespace app::character_io {

// Starts the character's reference sheet in the background slot: to the
// clipboard without a path, else as a PNG file written to the path. A taken
// slot or a character without images only sets the status line; a missing
// character does nothing.
void start_reference_sheet_job(AppState& state, std::uint64_t character_id,
                               std::optional<std::filesystem::path> png_path);

// Asks where to save the sheet, always as a ".png" file, then starts it.
// When forcing the extension names another existing file than the one the
// dialog confirmed, the user is asked before it is replaced.
void export_reference_sheet(AppState& state, std::uint64_t character_id);

}  // namespace app::character_io
