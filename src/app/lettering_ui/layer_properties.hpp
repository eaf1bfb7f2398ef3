#pragma once

#include "app/motion/motion_context.hpp"
#include "model/layer.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::lettering_ui {

// The properties panel of the selected layer. It edits the working copy in
// place and never the story: the inspector turns a changed copy into one undo
// step. A text layer gets the lettering controls; other kinds their section
// "Position & size" and their own controls. Drawn disabled unless `editable`.
// `before` is the stored layer (what "Copy cutout" copies); `gui` lets the
// jobs started here ask for a frame as soon as they finish.
void layer_properties(bool editable, model::Layer& layer, AppState& state, const model::Layer& before,
                      motion::MotionContext& motion, platform::GuiContext& gui);

}  // namespace app::lettering_ui
