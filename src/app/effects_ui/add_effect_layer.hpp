#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "geometry/rect.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"

namespace app {
struct AppState;
}

namespace app::effects_ui {

// Adds a visible Effect layer of opacity 1 over `rect` to the active chapter,
// at `index` (the end at most) or on top, and selects it; one undo step.
void add_effect_layer(AppState& state, std::string name, const geometry::Rect& rect, model::LayerEffect effect,
                      std::optional<std::size_t> index = std::nullopt);

// A "Wind" layer over the rectangle the stroke's first and last points span,
// at least 220 x 160 (a click gives that size with its corner at the click).
void add_wind(AppState& state, std::span<const model::Point> points);

// The rectangle add_wind covers; without points both corners are (0, top_y).
[[nodiscard]] geometry::Rect wind_rect(std::span<const model::Point> points, float top_y);

}  // namespace app::effects_ui
