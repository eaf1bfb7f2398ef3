/*
 * Maps a layer to its screen rectangle for a page origin and zoom. A stroke with points uses the
 * bounds of those points, which are offsets from the layer's x and y. Those bounds are grown on
 * every side by half the brush size times zoom. Any other layer, and any stroke whose bounds have
 * a non-finite side, uses the stored x, y, width and height.
 */
#include "app/canvas/layer_screen_rect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace app::canvas {

namespace {

// The stroke's points in chapter pixels, skipping coordinates that are not numbers.
struct StrokeExtent {
    // The starting infinities are replaced by the first point that gives a number. An axis that
    // never receives a number stays infinite, and finite() then rejects the extent.
    float min_x = std::numeric_limits<float>::infinity();
    float min_y = std::numeric_limits<float>::infinity();
    float max_x = -std::numeric_limits<float>::infinity();
    float max_y = -std::numeric_limits<float>::infinity();

    [[nodiscard]] bool finite() const {
        return std::isfinite(min_x) && std::isfinite(min_y) && std::isfinite(max_x) && std::isfinite(max_y);
    }
};

StrokeExtent stroke_extent(const model::Layer& layer, const model::Stroke& stroke) {
    StrokeExtent extent;
    for (const model::Point& point : stroke.points) {
        const float x = layer.x + point.x;
        const float y = layer.y + point.y;
        // Each axis is checked on its own, so a point with one NaN coordinate still counts on its
        // other axis.
        if (!std::isnan(x)) {
            extent.min_x = std::min(extent.min_x, x);
            extent.max_x = std::max(extent.max_x, x);
        }
        if (!std::isnan(y)) {
            extent.min_y = std::min(extent.min_y, y);
            extent.max_y = std::max(extent.max_y, y);
        }
    }
    return extent;
}

}  // namespace

ScreenRect layer_screen_rect(const model::Layer& layer, ImVec2 origin, float zoom) {
    if (const auto* stroke = std::get_if<model::Stroke>(&layer.kind); stroke && !stroke->points.empty()) {
        if (const StrokeExtent extent = stroke_extent(layer, *stroke); extent.finite()) {
            // For example, zoom 2 and size 10 give half = 10 screen points added to each side.
            const float half = zoom * stroke->size * 0.5f;
            return {extent.min_x * zoom + origin.x - half, extent.min_y * zoom + origin.y - half,
                    extent.max_x * zoom + origin.x + half, extent.max_y * zoom + origin.y + half};
        }
    }
    return {layer.x * zoom + origin.x, layer.y * zoom + origin.y, (layer.x + layer.width) * zoom + origin.x,
            (layer.y + layer.height) * zoom + origin.y};
}

}  // namespace app::canvas
