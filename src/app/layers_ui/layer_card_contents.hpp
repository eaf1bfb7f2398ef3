#pragma once

#include "app/motion/motion_context.hpp"
#include "model/layer.hpp"

namespace app {
struct AppState;
}

namespace app::layers_ui {

// The contents of the layer inspector's card: the header row (show/hide,
// lock, name) and, for every kind but Text, the opacity row, disabled while
// the layer is locked. Edits the working copy in place.
void layer_card_contents(model::Layer& layer, AppState& state, motion::MotionContext& motion);

}  // namespace app::layers_ui
