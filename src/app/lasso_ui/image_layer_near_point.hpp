#pragma once

#include "model/layer.hpp"
#include "model/values.hpp"

namespace app::lasso_ui {

// Whether the layer is a visible, unlocked Image layer whose rectangle lies
// within `max_distance` of the chapter point (0 inside it, edges included).
[[nodiscard]] bool image_layer_near_point(model::Point point, float max_distance, const model::Layer& layer);

}  // namespace app::lasso_ui
