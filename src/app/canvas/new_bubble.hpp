#pragma once

#include <cstdint>

#include "model/values.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// The Bubble tool's click: a "Dialogue" bubble of the chosen preset (the
// first one when the chosen one is gone) with its top-left corner at `point`,
// selected, and the Move tool active.
void add_bubble(AppState& state, model::Point point);

// Adds a bubble linked to that one (more dialogue of the same cluster),
// selects it and makes Move the tool; an error goes to the error window and
// leaves the story as it was.
void add_linked_bubble(AppState& state, std::uint64_t layer_id);

}  // namespace app::canvas
