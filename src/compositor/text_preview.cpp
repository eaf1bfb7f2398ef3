/*
 * Renders one text layer alone onto a transparent bitmap sized to its bubble bounds. The scale,
 * the layer size, the layer kind and the bounds are checked first. Then the scale is lowered so
 * the larger side fits max_text_preview_side. A copy of the layer is moved so its bounds' corner
 * lands at the origin, its neighbours are cleared, and it is drawn.
 */
#include "compositor/text_preview.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "base/saturating_cast.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "compositor/lettering/text_raster.hpp"

namespace compositor {
namespace {

bool positive_finite(float v) { return std::isfinite(v) && v > 0.0f; }

// Rounds up, then clamps to 1..max_text_preview_side. Example: 0.3 gives 1, and 2048.4 gives 2049,
// clamped to 2048. A float product slightly past the limit therefore still fits.
std::uint32_t preview_side(float extent) {
    const auto side = base::saturating_cast<std::int64_t>(std::ceil(extent));
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(side, 1, max_text_preview_side));
}

}  // namespace

base::Result<RgbaBitmap> render_text_preview(const model::Layer& layer, float scale) {
    if (!positive_finite(scale)) return base::fail("Invalid preview scale");
    if (!positive_finite(layer.width) || !positive_finite(layer.height)) return base::fail("Invalid text dimensions");
    if (!std::holds_alternative<model::Text>(layer.kind)) return base::fail("Text preview requires a text layer");
    const geometry::Rect bounds = lettering::bubble_bounds(layer);
    if (!positive_finite(bounds.width) || !positive_finite(bounds.height)) return base::fail("Invalid text bounds");

    // Example: scale 2 with bounds 1500 x 400 gives s = 2048 / 1500 ≈ 1.365, so the wider side
    // becomes exactly 2048 pixels.
    const float s = std::min(scale, static_cast<float>(max_text_preview_side) / std::max(bounds.width, bounds.height));
    RgbaBitmap bitmap = RgbaBitmap::zeroed(preview_side(bounds.width * s), preview_side(bounds.height * s));
    model::Layer moved = layer;
    moved.x -= bounds.x;
    moved.y -= bounds.y;
    std::get<model::Text>(moved.kind).style.neighbours.clear();
    if (auto drawn = lettering::render_text_layer(bitmap, 0, s, moved); !drawn) {
        return std::unexpected(std::move(drawn.error()));
    }
    return bitmap;
}

}  // namespace compositor
