/*
 * Creates effect layers in the active chapter. add_effect_layer builds a Layer from a new id given
 * by canvas::begin_adding, the rectangle and the effect, then canvas::add_selected_layer inserts
 * and selects it. add_wind derives its rectangle from a stroke through wind_rect.
 */
#include "app/effects_ui/add_effect_layer.hpp"

#include <algorithm>
#include <cmath>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"

namespace app::effects_ui {

namespace {

constexpr float min_wind_width = 220.0f;
constexpr float min_wind_height = 160.0f;

}  // namespace

void add_effect_layer(AppState& state, std::string name, const geometry::Rect& rect, model::LayerEffect effect,
                      std::optional<std::size_t> index) {
    // Without an active chapter no adding is begun.
    if (!canvas::active_chapter(state)) return;
    const auto id = canvas::begin_adding(state);
    // Without an id nothing is added and no layer is made.
    if (!id) return;
    model::Layer layer;
    layer.id = *id;
    layer.name = std::move(name);
    layer.x = rect.x;
    layer.y = rect.y;
    layer.width = rect.width;
    layer.height = rect.height;
    layer.kind = model::Effect{std::move(effect)};
    canvas::add_selected_layer(state, std::move(layer), index);
}

geometry::Rect wind_rect(std::span<const model::Point> points, float top_y) {
    const model::Point a = points.empty() ? model::Point{0.0f, top_y} : points.front();
    const model::Point b = points.empty() ? model::Point{0.0f, top_y} : points.back();
    // The corner takes the smaller of each coordinate and the size is the distance raised to the
    // minimum: a stroke from (300, 200) to (100, 250) gives (100, 200, 220, 160).
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(std::abs(b.x - a.x), min_wind_width),
            std::max(std::abs(b.y - a.y), min_wind_height)};
}

void add_wind(AppState& state, std::span<const model::Point> points) {
    add_effect_layer(state, "Wind", wind_rect(points, state.canvas_view.top_y), model::Wind{});
}

}  // namespace app::effects_ui
