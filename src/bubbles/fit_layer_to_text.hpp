#pragma once

#include "base/error.hpp"
#include "model/layer.hpp"

namespace bubbles {

inline constexpr float min_fitted_bubble_width = 40.0f;
inline constexpr float min_fitted_bubble_height = 20.0f;

// Resizes a text layer to its text within its style's max_width, keeping its
// centre and every pointer tip at the same chapter point, and turns auto-fit
// and modern layout on. Other layers are left alone. On a fitting error the
// layer is unchanged.
[[nodiscard]] base::Result<void> fit_layer_to_text(model::Layer& layer);

}  // namespace bubbles
