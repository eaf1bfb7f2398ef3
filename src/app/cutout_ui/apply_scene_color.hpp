#pragma once

#include "app/healing_ui/healing_replies.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::cutout_ui {

// The matched scene colour becomes the backing colour of the cut-out's clip,
// unless the story changed since the job started.
void apply_scene_color(AppState& state, platform::GuiContext& gui, const healing_ui::SceneColorReply& reply);

}  // namespace app::cutout_ui
