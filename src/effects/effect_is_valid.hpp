#pragma once

#include "model/layer.hpp"

namespace effects {

// Whether an effect's parameters are within their ranges (all inclusive).
[[nodiscard]] bool effect_is_valid(const model::LayerEffect& effect);

}  // namespace effects
