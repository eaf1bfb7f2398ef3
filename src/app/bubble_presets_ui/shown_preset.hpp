#pragma once

#include <cstdint>

#include "model/lettering.hpp"

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// The preset the Bubbles tab shows: the chosen one while the story has it,
// else the first; none without presets.
[[nodiscard]] const model::BubblePreset* shown_preset(const AppState& state);

// Removes a preset as one undo step, forgetting it as the chosen one.
void delete_preset(AppState& state, std::uint64_t id);

}  // namespace app::bubble_presets_ui
