#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "model/layer.hpp"
#include "model/values.hpp"

namespace app::canvas {

// Whether the layer is hit at the chapter point, whatever its visibility or
// lock: a text layer by its lettering, an image inside its clip mask or lasso
// polygon, any other layer inside its bounds (edges included).
[[nodiscard]] bool layer_hit(const model::Layer& layer, model::Point point);

// The topmost visible, unlocked layer hit at the point: what the primary
// button picks.
[[nodiscard]] std::optional<std::uint64_t> hit_test_layers(std::span<const model::Layer> layers, model::Point point);

// The topmost visible layer hit at the point, locked ones included: what the
// secondary button picks for the canvas menu.
[[nodiscard]] std::optional<std::uint64_t> hit_test_for_menu(std::span<const model::Layer> layers,
                                                             model::Point point);

}  // namespace app::canvas
