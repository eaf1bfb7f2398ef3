/*
 * Converts bubble pointer tips between the style's storage, which is fractions of the layer
 * rectangle, and chapter pixels. bubble_pointer_tips reads the enabled tips out in chapter pixels.
 * set_bubble_pointer_tips writes them back relative to the layer's current rectangle.
 * nearest_point picks the tip a press grabs. A caller that reads tips before changing the
 * rectangle and writes them after keeps each tip's chapter position.
 */
#include "app/canvas/pointer_tips.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

namespace app::canvas {

namespace {

constexpr float tip_offset_limit = 10'000'000.0f;

// (point - origin) / size with the offset limited; the old value stays when
// the result would not be a number.
void write_tip_axis(float& tip, float point, float origin, float size) {
    // For example, point 300, origin 100 and size 200 give 1.0. A size of 0 gives infinity or NaN,
    // which fails the finite check and keeps the old value.
    const float relative = std::clamp(point - origin, -tip_offset_limit, tip_offset_limit) / size;
    if (std::isfinite(relative)) tip = relative;
}

}  // namespace

bool has_pointers(const model::Layer& layer) {
    const auto* text = std::get_if<model::Text>(&layer.kind);
    return text && text->bubble && text->style.shape != model::BubbleShape::Narration;
}

std::vector<PointerTip> bubble_pointer_tips(const model::Layer& layer) {
    std::vector<PointerTip> tips;
    if (!has_pointers(layer)) return tips;
    const model::TextStyle& style = std::get<model::Text>(layer.kind).style;
    for (std::size_t index = 0; index < style.tail_count(); ++index) {
        const model::BubbleTail& tail = *style.tail_at(index);
        if (!tail.enabled) continue;
        // For example, tip.x 0.5 on a layer at x 100 and 200 wide gives chapter x 200.
        tips.push_back({index, {tail.tip.x * layer.width + layer.x, tail.tip.y * layer.height + layer.y}});
    }
    return tips;
}

void set_bubble_pointer_tips(std::span<const PointerTip> tips, model::Layer& layer) {
    if (!has_pointers(layer)) return;
    model::TextStyle& style = std::get<model::Text>(layer.kind).style;
    for (const PointerTip& entry : tips) {
        model::BubbleTail* tail = entry.index < style.tail_count() ? style.tail_at_mut(entry.index) : nullptr;
        // Indices are checked against the tail count, so an entry naming a pointer the layer lacks
        // is skipped rather than read out of range.
        if (!tail || !tail->enabled) continue;
        write_tip_axis(tail->tip.x, entry.tip.x, layer.x, layer.width);
        write_tip_axis(tail->tip.y, entry.tip.y, layer.y, layer.height);
    }
}

std::optional<NearestPoint> nearest_point(std::vector<PointerTip> entries, model::Point target, float zoom) {
    std::optional<NearestPoint> nearest;
    for (const PointerTip& entry : entries) {
        const float distance = std::hypot(entry.tip.x - target.x, entry.tip.y - target.y) * zoom;
        // The negated comparison also rejects a NaN distance.
        if (!(distance <= pointer_grab_points)) continue;
        // The strict comparison keeps the earlier entry when two are equally near.
        if (!nearest || distance < nearest->screen_distance) nearest = NearestPoint{entry.index, distance};
    }
    return nearest;
}

}  // namespace app::canvas
