/*
 * Resizes a text layer to fit its text while keeping its centre and each pointer tip fixed in
 * chapter coordinates. Tips are turned into chapter points before resizing and back into
 * layer-relative fractions afterwards. The work is done on a copy that replaces the layer only on
 * success.
 */
#include "bubbles/fit_layer_to_text.hpp"

#include <algorithm>
#include <variant>
#include <vector>

#include "compositor/lettering/bubble_fitting.hpp"

namespace bubbles {

namespace {

// Tips further than this from their layer (chapter pixels) are pulled in.
constexpr float max_tip_offset = 10'000'000.0f;

}  // namespace

base::Result<void> fit_layer_to_text(model::Layer& layer) {
    if (!std::holds_alternative<model::Text>(layer.kind)) return {};
    model::Layer fitted = layer;
    auto& style = std::get<model::Text>(fitted.kind).style;
    std::vector<model::Point> tips;
    for (const model::BubbleTail& tail : style.tails()) {
        // Tips are fractions of the layer's size, so the chapter point is origin + tip × size; for
        // example, tip (0.5, 1.5) on a 200×100 layer at (10, 20) gives (110, 170).
        tips.push_back({layer.x + tail.tip.x * layer.width, layer.y + tail.tip.y * layer.height});
    }
    style.auto_fit = true;
    style.modern_layout = true;
    // Fitting measures the copy, which already has auto-fit and modern layout turned on.
    const auto size = compositor::lettering::fit_bubble_size(fitted, style.max_width);
    if (!size) return std::unexpected(size.error());
    fitted.width = std::clamp(size->width, min_fitted_bubble_width, compositor::lettering::max_fitted_width);
    fitted.height = std::clamp(size->height, min_fitted_bubble_height, compositor::lettering::max_fitted_height);
    // The new box is centred on the old centre.
    fitted.x = layer.x + layer.width / 2.0f - fitted.width / 2.0f;
    fitted.y = layer.y + layer.height / 2.0f - fitted.height / 2.0f;
    std::size_t index = 0;
    for (model::BubbleTail& tail : style.tails_mut()) {
        const model::Point chapter_tip = tips[index++];
        // Stepping through tips by index relies on tails_mut visiting the same tails, in the same
        // order, as tails() did above. Offsets are clamped before dividing by the new size.
        tail.tip.x = std::clamp(chapter_tip.x - fitted.x, -max_tip_offset, max_tip_offset) / fitted.width;
        tail.tip.y = std::clamp(chapter_tip.y - fitted.y, -max_tip_offset, max_tip_offset) / fitted.height;
    }
    layer = std::move(fitted);
    return {};
}

}  // namespace bubbles
