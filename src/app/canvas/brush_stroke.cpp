/*
 * Records a Brush drag as a Stroke layer. begin_brush_stroke adds the layer and stores its id in
 * pressed_layer, and the extend and finish calls find it again through pressed_layer and append
 * points relative to the layer's origin. If that layer is gone or is not a Stroke, those calls do
 * nothing.
 */
#include "app/canvas/brush_stroke.hpp"

#include <cmath>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "geometry/stabilise.hpp"

namespace app::canvas {

namespace {

// The stroke the press draws into, with its layer's origin.
struct PressedStroke {
    model::Stroke* stroke = nullptr;
    model::Point origin;
};

PressedStroke pressed_stroke(AppState& state) {
    model::Layer* layer = find_active_layer(state, state.pressed_layer);
    if (!layer) return {};
    // get_if yields null for any other layer kind, which makes the extend and finish calls return
    // early.
    return {std::get_if<model::Stroke>(&layer->kind), {layer->x, layer->y}};
}

}  // namespace

void begin_brush_stroke(AppState& state, model::Point point) {
    const model::Chapter* chapter = active_chapter(state);
    if (!chapter) return;
    const auto width = static_cast<float>(chapter->width);
    const auto height = static_cast<float>(chapter->height);
    const auto id = begin_adding(state);
    // Without an id, begin_adding has already recorded the undo step and set the error message,
    // and pressed_layer keeps its old value.
    if (!id) return;
    model::Layer layer;
    layer.id = *id;
    layer.name = "Brush stroke";
    layer.width = width;
    layer.height = height;
    // The layer sits at (0, 0), so its points are chapter points.
    layer.kind = model::Stroke{{point}, state.brush_color, state.brush_size};
    add_selected_layer(state, std::move(layer));
    state.pressed_layer = *id;
}

void extend_brush_stroke(AppState& state, model::Point pointer, float zoom) {
    const PressedStroke pressed = pressed_stroke(state);
    if (!pressed.stroke || pressed.stroke->points.empty()) return;
    const model::Point target{pointer.x - pressed.origin.x, pointer.y - pressed.origin.y};
    const model::Point last = pressed.stroke->points.back();
    const model::Point next = geometry::stabilise_point(last, target, state.stabilizer, zoom);
    // The negated test also rejects NaN. At zoom 2 the point must move more than 0.5 chapter
    // pixels, which is one screen pixel.
    if (!(std::hypot(next.x - last.x, next.y - last.y) > 1.0f / zoom)) return;
    pressed.stroke->points.push_back(next);
    mark_edited(state);
}

void finish_brush_stroke(AppState& state, std::optional<model::Point> pointer) {
    const PressedStroke pressed = pressed_stroke(state);
    if (!pointer || !pressed.stroke) return;
    const model::Point point{pointer->x - pressed.origin.x, pointer->y - pressed.origin.y};
    // A release on the last point adds no duplicate.
    if (!pressed.stroke->points.empty() && pressed.stroke->points.back() == point) return;
    pressed.stroke->points.push_back(point);
    mark_edited(state);
}

}  // namespace app::canvas
