/*
 * Measures the Euclidean distance from a point to a layer's rectangle, each axis counting zero
 * within the rectangle's span.
 */
#include "app/lasso_ui/image_layer_near_point.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

namespace app::lasso_ui {

bool image_layer_near_point(model::Point point, float max_distance, const model::Layer& layer) {
    if (!layer.visible || layer.locked || !std::holds_alternative<model::Image>(layer.kind)) return false;
    // E.g. layer x 10, width 20, point x 35: dx = max(-25, 0, 5) = 5.
    const float dx = std::max({layer.x - point.x, 0.0f, point.x - (layer.x + layer.width)});
    const float dy = std::max({layer.y - point.y, 0.0f, point.y - (layer.y + layer.height)});
    return std::hypot(dx, dy) <= max_distance;
}

}  // namespace app::lasso_ui
