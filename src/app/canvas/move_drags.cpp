/*
 * Runs the Move tool's press and its per-frame drag. start_move_tool_drag clears every drag field,
 * then picks one mode in priority order. First comes a pointer tip of the selected editable,
 * non-stroke layer, then one of its corners, then the topmost layer hit, moved through begin_move.
 * It stores that mode in AppState and records an undo step before anything changes.
 * continue_move_tool_drag dispatches each frame on the mode that is set. It edits only layers that
 * are still visible and unlocked, and it marks the story edited only when something changed.
 */
#include "app/canvas/move_drags.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/hit_test.hpp"
#include "app/canvas/move_layer.hpp"
#include "app/canvas/pointer_tips.hpp"
#include "app/history/history.hpp"

namespace app::canvas {

namespace {

// Screen points, compared against the chapter-pixel distance times zoom.
constexpr float corner_grab_points = 12.0f;
constexpr float max_layer_width = 16'384.0f;
constexpr float max_layer_height = 200'000.0f;
// The offset is limited before dividing by the layer size, so the stored fraction cannot grow
// without bound from a far pointer.
constexpr float max_tip_offset = 10'000'000.0f;

bool editable(const model::Layer* layer) { return layer && layer->visible && !layer->locked; }

// Drags a pointer tip of a bubble; true when the tip moved.
bool drag_pointer(model::Layer& layer, std::uint64_t index, model::Point pointer) {
    // Tips are stored as fractions of the layer rectangle. For example, a layer at x 100 and 200
    // wide with the pointer at x 300 gives tip.x 1.0.
    if (!has_pointers(layer)) return false;
    model::TextStyle& style = std::get<model::Text>(layer.kind).style;
    model::BubbleTail* tail = index < style.tail_count() ? style.tail_at_mut(index) : nullptr;
    if (!tail || !tail->enabled) return false;
    const model::Point tip{std::clamp(pointer.x - layer.x, -max_tip_offset, max_tip_offset) / layer.width,
                           std::clamp(pointer.y - layer.y, -max_tip_offset, max_tip_offset) / layer.height};
    // An unchanged tip returns false so nothing is marked edited. A zero-size axis gives a
    // non-finite value and leaves the tip as it was.
    if (!std::isfinite(tip.x) || !std::isfinite(tip.y) || tip == tail->tip) return false;
    tail->tip = tip;
    return true;
}

// Resizes about the drag's anchor, tails kept on their chapter points; true
// when the layer changed.
bool drag_corner(model::Layer& layer, const ResizeDrag& drag, model::Point pointer, bool keep_ratio) {
    // The whole layer is copied so the result can tell whether the resize changed anything at all.
    const model::Layer before = layer;
    // Tips are read in chapter pixels before the rectangle changes and written back after it. This
    // keeps each tail pointing at the same page spot while the bubble resizes.
    const std::vector<PointerTip> tips = bubble_pointer_tips(layer);
    const geometry::Rect rect = resized_rect(drag.anchor, drag.aspect_ratio, pointer, keep_ratio);
    layer.x = rect.x;
    layer.y = rect.y;
    layer.width = rect.width;
    layer.height = rect.height;
    // A manual resize turns off auto_fit for text layers, so the size set by the drag is kept.
    if (auto* text = std::get_if<model::Text>(&layer.kind)) text->style.auto_fit = false;
    set_bubble_pointer_tips(tips, layer);
    return !(layer == before);
}

}  // namespace

bool shift_held() { return ImGui::GetIO().KeyShift; }

std::optional<ResizeDrag> corner_grab(const model::Layer& layer, model::Point point, float zoom) {
    const float left = layer.x;
    const float top = layer.y;
    const float right = layer.x + layer.width;
    const float bottom = layer.y + layer.height;
    // Each corner is paired with the opposite corner, which stays fixed as the anchor.
    const std::array<std::pair<model::Point, model::Point>, 4> corners{{
        {{left, top}, {right, bottom}},
        {{right, top}, {left, bottom}},
        {{left, bottom}, {right, top}},
        {{right, bottom}, {left, top}},
    }};
    std::optional<ResizeDrag> grabbed;
    for (const auto& [corner, anchor] : corners) {
        // There is no break, so a later corner in reach overwrites an earlier one. For example, at
        // zoom 2 a press 5 pixels from a corner is 10 points away and grabs it.
        if (std::hypot(corner.x - point.x, corner.y - point.y) * zoom < corner_grab_points) {
            // The aspect is taken at the grab. A zero height makes it non-finite, and resized_rect
            // then ignores keep_ratio.
            grabbed = ResizeDrag{layer.id, anchor, layer.width / layer.height};
        }
    }
    return grabbed;
}

geometry::Rect resized_rect(model::Point anchor, float aspect, model::Point pointer, bool keep_ratio) {
    // The floor of 1 stops the layer collapsing to zero size. For example, anchor (100, 100) and
    // pointer (40, 130) without keep_ratio give width 60, height 30 and a rectangle at x 40, y
    // 100.
    float width = std::max(std::abs(pointer.x - anchor.x), 1.0f);
    float height = std::max(std::abs(pointer.y - anchor.y), 1.0f);
    // With keep_ratio the width drives the height. For example, aspect 2 and width 60 give height
    // 30. The size caps are applied afterwards.
    if (keep_ratio && std::isfinite(aspect) && aspect > 0.0f) height = std::max(width / aspect, 1.0f);
    width = std::min(width, max_layer_width);
    height = std::min(height, max_layer_height);
    // The rectangle extends from the anchor toward the pointer's side on each axis.
    return {pointer.x < anchor.x ? anchor.x - width : anchor.x, pointer.y < anchor.y ? anchor.y - height : anchor.y,
            width, height};
}

void start_move_tool_drag(AppState& state, model::Point press, const PagePlace& place) {
    // Every drag field is reset first, so a drag from an earlier press can never carry on into
    // this one.
    state.resize_drag.reset();
    state.pointer_drag.reset();
    state.pressed_layer.reset();
    state.move_drag.reset();
    state.snap_guides.clear();
    const model::Chapter* chapter = active_chapter(state);
    if (!chapter) return;

    const model::Layer* selected = find_active_layer(state, state.selected_layer);
    // Strokes are left out of pointer and corner grabs, so pressing one can only move it.
    if (editable(selected) && !std::holds_alternative<model::Stroke>(selected->kind)) {
        if (const auto pointer = nearest_point(bubble_pointer_tips(*selected), press, place.zoom)) {
            state.pointer_drag = PointerDrag{selected->id, pointer->index};
            // The undo step is recorded at the press, before any change, so the whole drag undoes
            // as one step.
            history::record_undo_step(state);
            return;
        }
        if (const auto corner = corner_grab(*selected, press, place.zoom)) {
            state.resize_drag = *corner;
            history::record_undo_step(state);
            return;
        }
    }

    const auto hit = hit_test_layers(chapter->layers, press);
    // The selection follows the hit even when nothing is hit, so a press on empty page clears both
    // the layer and the asset selection.
    state.selected_layer = hit;
    state.selected_asset.reset();
    state.pressed_layer = hit;
    if (!hit) return;
    history::record_undo_step(state);
    // begin_move can still return none, for example when the layer has no content bounds. The
    // press then changes only the selection.
    state.move_drag = begin_move(state, press, place.interaction, place.origin);
}

void continue_move_tool_drag(AppState& state, platform::GuiContext& gui, model::Point pointer,
                             const PagePlace& place) {
    // The pointer drag is checked before the resize. start_move_tool_drag sets at most one of the
    // two.
    if (state.pointer_drag) {
        model::Layer* layer = find_active_layer(state, state.pointer_drag->layer_id);
        if (editable(layer) && drag_pointer(*layer, state.pointer_drag->pointer_index, pointer)) mark_edited(state);
        return;
    }
    if (state.resize_drag) {
        model::Layer* layer = find_active_layer(state, state.resize_drag->layer_id);
        if (editable(layer) && drag_corner(*layer, *state.resize_drag, pointer, shift_held())) mark_edited(state);
        return;
    }
    // Without a pointer or resize drag this goes to update_move, which does nothing when no move
    // drag is set.
    update_move(state, gui, pointer, place.interaction, place.origin);
}

}  // namespace app::canvas
