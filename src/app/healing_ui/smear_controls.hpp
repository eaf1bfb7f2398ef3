#pragma once

#include "app/motion/motion_context.hpp"
#include "model/layer.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::healing_ui {

// Starts the smear of the Motion effect's source image layer in the
// background slot ("Generating smear…"). A source gone from the active
// chapter reads "The source image is no longer in this chapter"; a source
// that is not an image with bytes, or a taken slot, starts nothing.
void start_smear_job(AppState& state, platform::GuiContext& gui, const model::Motion& effect);

// The smear controls of a Motion effect being edited: its "Threshold" and
// "Generate smear", enabled while the background slot is free.
void smear_controls(model::Motion& effect, AppState& state, platform::GuiContext& gui, motion::MotionContext& motion);

}  // namespace app::healing_ui
