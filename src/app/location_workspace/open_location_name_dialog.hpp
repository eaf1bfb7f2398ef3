#pragma once

#include <cstdint>
#include <optional>

namespace app {
struct AppState;
}

namespace app::location_workspace {

// Replaces any open location name dialog: with an id, the rename form of that
// location with its current name; without, the form of a new location.
void open_location_name_dialog(AppState& state, std::optional<std::uint64_t> location_id);

}  // namespace app::location_workspace
