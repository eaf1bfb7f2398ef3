#pragma once

#include "app/motion/motion_context.hpp"
#include "model/layer.hpp"

namespace app::layers_ui {

// The selected layer's header in the inspector: its name, visibility and lock
// (`layer_header_row`), then, for every kind but text, the opacity row,
// disabled while the layer is locked. Edits the working copy in place; the
// inspector writes it back.
void layer_header(model::Layer& layer, motion::MotionContext& motion);
void layer_header_row(model::Layer& layer, motion::MotionContext& motion);

}  // namespace app::layers_ui
