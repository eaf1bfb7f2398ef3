#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/error.hpp"
#include "platform/clock.hpp"

namespace app {
struct AppState;
}

namespace app::story_file {

// The folder an export writes into, inside the chosen one: "Inkvale-export-"
// and the wall-clock time in Unix milliseconds.
[[nodiscard]] base::Result<std::string> export_folder_name(platform::WallTime now);

// "Export…" was clicked: closes the export window and, unless a job holds
// the slot, asks for a folder and exports the active chapter into a new
// folder inside it on a worker.
void start_export(AppState& state);

}  // namespace app::story_file
