/*
 * Checks a bubble style's outline, padding, line spacing and width against fixed ranges, then its
 * number of extra tails, then each tail's tip, width and bend, and returns the first failure
 * found.
 */
#include <cmath>

#include "model/validate_story.hpp"

namespace model {

namespace {

constexpr float max_tip_offset = 10'000'000.0f;

bool finite_within(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

// The tip is scaled by the layer's size before the bound: on a 640-wide layer, tip.x may reach
// 15625 either way.
bool tail_is_valid(const BubbleTail& tail, float width, float height) {
    return std::isfinite(tail.tip.x) && std::isfinite(tail.tip.y) && std::fabs(tail.tip.x * width) <= max_tip_offset &&
           std::fabs(tail.tip.y * height) <= max_tip_offset && finite_within(tail.width, 1.0f, 512.0f) &&
           finite_within(tail.bend, -1.0f, 1.0f);
}

}  // namespace

base::Result<void> validate_text_style(const TextStyle& style, float width, float height) {
    if (!finite_within(style.outline_width, 0.0f, 32.0f) || !finite_within(style.padding, 0.0f, 256.0f) ||
        !finite_within(style.line_spacing, 0.8f, 3.0f) || !finite_within(style.max_width, 40.0f, 16'384.0f)) {
        return base::fail("Invalid bubble spacing or outline");
    }
    if (style.extra_tails.size() > max_extra_tails) return base::fail("A bubble has too many pointers");
    // Walks every tail that tails() yields, after the extra-tail count has passed.
    for (const BubbleTail& tail : style.tails()) {
        if (!tail_is_valid(tail, width, height)) return base::fail("Invalid bubble pointer");
    }
    return {};
}

}  // namespace model
