#pragma once

#include <vector>

#include "model/layer.hpp"
#include "model/values.hpp"

namespace effects {

// One line of an effect, in chapter pixels relative to the effect layer's
// top-left corner.
struct EffectStroke {
    std::vector<model::Point> points;
    model::Rgba color;
    float width = 0.0f;

    friend bool operator==(const EffectStroke&, const EffectStroke&) = default;
};

// The strokes of an effect on a layer of width x height, in drawing order.
// Deterministic: every jitter comes from a fixed hash. Empty for an invalid
// effect or a layer without area.
[[nodiscard]] std::vector<EffectStroke> effect_strokes(const model::LayerEffect& effect, float width, float height);

// The effect jitter: a fixed integer hash of x mapped to 0..1.
[[nodiscard]] float effect_hash(std::uint32_t x);

}  // namespace effects
