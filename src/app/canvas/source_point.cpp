/*
 * Maps chapter points into a layer's source image and tests them against the layer's rectangle.
 */
#include "app/canvas/source_point.hpp"

namespace app::canvas {

model::Point source_point(const model::Layer& layer, const model::Image& image, model::Point point) {
    model::Point uv{(point.x - layer.x) / layer.width, (point.y - layer.y) / layer.height};
    if (image.source_rect) {
        const model::SourceRect& crop = *image.source_rect;
        // Example: uv.x 0.5 in a crop at x 0.25 of width 0.5 becomes 0.5 * 0.5 + 0.25 = 0.5.
        uv = {uv.x * crop.width + crop.x, uv.y * crop.height + crop.y};
    }
    return uv;
}

bool rect_contains(const model::Layer& layer, model::Point point) {
    return layer.x <= point.x && point.x < layer.x + layer.width && layer.y <= point.y &&
           point.y < layer.y + layer.height;
}

}  // namespace app::canvas
