#pragma once

#include <cstdint>
#include <optional>

namespace app {
struct AppState;
}

namespace app::location_workspace {

// Moves the background into the location (none: out of every location),
// without an undo step of its own. A failure goes to the error window.
void file_background(AppState& state, std::uint64_t background_id, std::optional<std::uint64_t> location_id);

}  // namespace app::location_workspace
