#pragma once

#include <cstdint>

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::cutout_ui {

// Samples the scene behind a cut-out layer of the active chapter in the
// background slot ("Matching scene…"), for its backing colour. Does nothing
// while the slot is taken or when the layer is not there. `record_undo`:
// whether applying the colour records an undo step of its own.
void start_scene_match(AppState& state, platform::GuiContext& gui, std::uint64_t layer_id, bool record_undo);

}  // namespace app::cutout_ui
