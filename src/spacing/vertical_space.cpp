/*
 * Builds a copy of a chapter with a strip of space inserted at a cut line or removed below it, and
 * counts what changed. adjust_vertical_space checks the request, then for each layer decides
 * whether it shifts by the strip height. It corrects bubble pointer tips so they keep their
 * chapter positions or follow the strip, and counts crossing, moved, locked and newly overflowing
 * layers. Script beats are then shifted, stretched or shrunk. Any non-finite or out-of-range
 * position ends the whole change with an error.
 */
#include "spacing/vertical_space.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "compositor/lettering/bubble_outline.hpp"
#include "geometry/content_bounds.hpp"

namespace spacing {

namespace {

// Growth of a layer's part outside the chapter below this counts as rounding.
constexpr float outside_tolerance = 0.01f;

// Vertical span of a layer: its content bounds when geometry finds them, otherwise its frame.
struct Extent {
    float top = 0.0f;
    float height = 0.0f;
};

Extent vertical_extent(const model::Layer& layer) {
    if (const auto bounds = geometry::layer_content_bounds(layer)) return {bounds->y, bounds->height};
    return {layer.y, layer.height};
}

// How far the layer's drawn area reaches above and below a chapter of this height.
float outside_measure(const model::Layer& layer, float chapter_height) {
    float top = 0.0f;
    float bottom = 0.0f;
    // Text layers are measured by their bubble outline rather than by their frame.
    if (std::holds_alternative<model::Text>(layer.kind)) {
        const geometry::Rect bounds = compositor::lettering::bubble_bounds(layer);
        top = bounds.y;
        bottom = bounds.bottom();
    } else {
        const Extent extent = vertical_extent(layer);
        top = extent.top;
        bottom = extent.top + extent.height;
    }
    // Sum of the overshoot past the bottom and above the top: a bubble from -10 to 1030 in a 1000
    // px chapter measures 30 + 10 = 40.
    return std::max(0.0f, bottom - chapter_height) + std::max(0.0f, -top);
}

base::Result<void> check_request(std::uint32_t height, const SpacingRequest& request) {
    if (height < min_chapter_height || height > max_chapter_height) return base::fail("Invalid chapter height");
    if (request.position > height) return base::fail("Position is outside the chapter");
    if (request.amount == 0) return base::fail("Choose an amount of space");
    // Widened to 64 bits so that position + amount and height + amount cannot wrap.
    const std::uint64_t position = request.position;
    const std::uint64_t amount = request.amount;
    if (request.remove) {
        // With height 1000, removing 100 at 950 reaches 1050 and is refused; removing 100 at 900
        // leaves a 900 px chapter and passes.
        if (position + amount > height) return base::fail("The removed strip extends beyond the chapter");
        if (amount > height || height - amount < min_chapter_height) {
            return base::fail("Keep the chapter between 64 and 200,000 px tall");
        }
    } else if (height + amount > max_chapter_height) {
        return base::fail("Keep the chapter between 64 and 200,000 px tall");
    }
    return {};
}

// Only a text layer with a bubble whose shape is not Narration has pointers to move.
bool has_pointers(const model::Layer& layer) {
    const auto* text = std::get_if<model::Text>(&layer.kind);
    return text != nullptr && text->bubble && text->style.shape != model::BubbleShape::Narration;
}

// Keeps each enabled pointer tip where it was in chapter space, except that
// tips below the cut follow the inserted or removed strip. Returns whether a
// tip changed.
base::Result<bool> move_pointers(const model::Layer& input, model::Layer& copy, const SpacingRequest& request) {
    if (!has_pointers(input)) return false;
    const float position = static_cast<float>(request.position);
    const float amount = static_cast<float>(request.amount);
    const float shift = copy.y - input.y;
    const float h0 = input.height;
    bool changed = false;
    auto& style = std::get<model::Text>(copy.kind).style;
    for (model::BubbleTail& tail : style.tails_mut()) {
        if (!tail.enabled) continue;
        // Tip y is stored as a fraction of the layer height measured from its top; n is the same
        // point in chapter space.
        const float r = tail.tip.y;
        const float n = input.y + r * h0;
        float target = n;
        // Inserting moves tips at or below the cut; removing moves tips below it and clamps tips
        // inside the strip to the cut.
        if (!request.remove && position <= n) {
            target = n + amount;
        } else if (request.remove && n > position) {
            target = std::max(n - amount, position);
        }
        // When the layer itself already moved by exactly the wanted amount, the relative tip stays
        // as it is.
        if (target - n == shift) continue;
        // The remaining distance is turned back into a fraction. For a layer at y 0, height 100
        // that stays put, tip 1.5 (n 150), inserting 50 at 100 gives target 200 and moved = 50 /
        // 100 + 1.5 = 2.0.
        const float moved = ((target - n) - shift) / h0 + r;
        const float offset = moved * h0;
        if (!std::isfinite(offset) || std::fabs(offset) > max_position) {
            return base::fail(fmt::format("Pointer position limit reached for {}", input.name));
        }
        if (moved != r) changed = true;
        tail.tip.y = moved;
    }
    return changed;
}

base::Result<void> move_beat(model::Panel& beat, const SpacingRequest& request, std::uint64_t& changed_beats) {
    const float position = static_cast<float>(request.position);
    const float amount = static_cast<float>(request.amount);
    const float y = beat.y;
    const float end = beat.y + beat.height;
    float new_y = y;
    float new_end = end;
    if (!request.remove) {
        // Inserting shifts a beat that starts at or below the cut and stretches one that ends
        // below it, so a beat spanning the cut grows by the strip height.
        if (!(y < position)) new_y = y + amount;
        if (end > position) new_end = end + amount;
    } else {
        // Removing clamps both ends to the cut: a beat 80..130 with 100..150 removed becomes
        // 80..100, height 20. A beat lying wholly inside the strip collapses to the 1 px minimum
        // height.
        if (y > position) new_y = std::max(y - amount, position);
        if (end > position) new_end = std::max(end - amount, position);
    }
    const float new_height = std::max(new_end - new_y, 1.0f);
    if (!std::isfinite(new_y) || std::fabs(new_y) > max_position || std::isinf(new_height) ||
        new_height > max_position) {
        return base::fail("Invalid script beat range");
    }
    if (new_y != beat.y || new_height != beat.height) {
        beat.y = new_y;
        beat.height = new_height;
        ++changed_beats;
    }
    return {};
}

}  // namespace

base::Result<SpacingChange> adjust_vertical_space(const model::Chapter& chapter, const SpacingRequest& request) {
    if (auto checked = check_request(chapter.height, request); !checked) return std::unexpected(checked.error());
    // This cannot wrap, because check_request has already bounded both results.
    const std::uint32_t new_height = request.remove ? chapter.height - request.amount : chapter.height + request.amount;
    const float position = static_cast<float>(request.position);
    const float shift = request.remove ? -static_cast<float>(request.amount) : static_cast<float>(request.amount);
    // A layer moves outright when its top is at or below this line: the cut when inserting, the
    // strip's lower edge when removing.
    const float limit = request.remove ? static_cast<float>(request.position + request.amount) : position;

    // Starts from a full copy, so its layers are index-aligned with the input's and untouched
    // fields carry over.
    SpacingChange change{chapter};
    change.chapter.height = new_height;
    for (std::size_t i = 0; i < chapter.layers.size(); ++i) {
        const model::Layer& input = chapter.layers[i];
        model::Layer& copy = change.chapter.layers[i];
        const Extent extent = vertical_extent(input);
        if (!std::isfinite(extent.top) || !std::isfinite(extent.height) || !(extent.height > 0.0f)) {
            return base::fail(fmt::format("Invalid object geometry: {}", input.name));
        }
        bool moves = extent.top >= limit;
        // A layer that starts above the line yet reaches past the cut crosses, and moves only with
        // move_crossing; when removing, this includes one that starts inside the strip. With
        // 100..150 removed, a layer at 120..140 crosses and one at 160 moves to 110.
        if (!moves && extent.top + extent.height > position) {
            ++change.crossing_layers;
            moves = request.move_crossing;
        }
        if (moves) copy.y += shift;
        if (!std::isfinite(copy.y) || std::fabs(copy.y) > max_position) {
            return base::fail(fmt::format("Position limit reached for {}", input.name));
        }
        const auto pointers_changed = move_pointers(input, copy, request);
        if (!pointers_changed) return std::unexpected(pointers_changed.error());
        // A layer counts as moved when its y or any pointer tip changed; locked layers move as
        // well and are only counted.
        if (copy.y != input.y || *pointers_changed) {
            ++change.moved_layers;
            if (input.locked) ++change.moved_locked;
        }
        const float outside_before = outside_measure(input, static_cast<float>(chapter.height));
        const float outside_after = outside_measure(copy, static_cast<float>(new_height));
        // Counted when the part outside the chapter grows by more than the tolerance, measured
        // against the old height before and the new height after.
        if (outside_before + outside_tolerance < outside_after) ++change.pushed_outside;
    }
    for (model::Panel& beat : change.chapter.panels) {
        if (auto moved = move_beat(beat, request, change.changed_beats); !moved) {
            return std::unexpected(moved.error());
        }
    }
    return change;
}

}  // namespace spacing
