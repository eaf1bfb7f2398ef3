#pragma once

#include <cstdint>

#include "model/image_clip.hpp"

namespace app::lasso_ui {

// An opacity in percent (0..100) as an alpha byte: clamp(round(percent x 2.55), 0, 255).
[[nodiscard]] std::uint8_t alpha_from_percent(float percent);

// The label of a contour: "Inside", "Center" or "Outside".
[[nodiscard]] const char* contour_label(model::EdgeContour contour);

// Slider "Opacity" 0..100 "%" over an alpha byte.
void opacity_slider(std::uint8_t& alpha);

// Slider "Dot scale" 2..128, shown only for a dotted edge.
void dot_scale_slider(model::EdgeSettings& edge);

// An opaque colour button over the red, green and blue of `color` (alpha
// kept), labelled `label`.
void opaque_color_button(const char* label, model::Rgba& color);

}  // namespace app::lasso_ui
