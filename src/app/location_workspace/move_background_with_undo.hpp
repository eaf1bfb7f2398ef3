#pragma once

#include <cstdint>
#include <optional>

#include "base/error.hpp"

namespace app {
struct AppState;
}

namespace app::location_workspace {

// Moves a background into the location (none: out of every location) with an
// undo step of its own and shows where it went: the target location, or the
// gallery for none. A move that changes nothing records nothing; on an error
// the story is unchanged.
base::Result<void> move_background_with_undo(AppState& state, std::uint64_t background_id,
                                             std::optional<std::uint64_t> location_id);

}  // namespace app::location_workspace
