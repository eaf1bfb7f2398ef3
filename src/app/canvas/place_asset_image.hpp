#pragma once

#include <cstdint>
#include <optional>

#include "model/values.hpp"

namespace app {

struct AppState;

// Puts the asset's image on the active chapter as a new, selected Image layer
// with its top-left corner at `point` (chapter pixels), or near the top of
// the view without one, and switches to the Move tool.
void place_asset_image(AppState& state, std::uint64_t asset_id, std::optional<model::Point> point);

}  // namespace app
