#pragma once

#include "app/story_file/background_job.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::healing_ui {

// A healing patch or smear image from the background slot becomes a new
// image asset and layer (a smear directly below its source layer, anything
// else on top), unless the story changed since the job started or the
// story's image limits refuse it.
void apply_image_ready(AppState& state, platform::GuiContext& gui, story_file::ImageReady reply);

}  // namespace app::healing_ui
