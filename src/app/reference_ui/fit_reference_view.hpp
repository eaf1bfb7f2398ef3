#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include "app/reference_ui/pinned_reference.hpp"

namespace app::reference_ui {

inline constexpr float max_reference_zoom = 8.0f;

// Where the image lies in the view rectangle: fitted into it at zoom 1,
// magnified by the zoom, centred at the view's centre plus the pan. The pan
// is clamped first (and written back) so that the view never moves past the
// image's edges; at zoom 1 it is forced to 0, 0. Sizes in image pixels.
[[nodiscard]] ImRect fit_reference_view(PinnedReference& pin, const ImRect& view, float image_width,
                                        float image_height);

// The wheel's zoom about the pointer: multiplies the zoom by exp(points x
// 0.006) within 1..8, keeping the image point under the pointer in place
// unless the pan's clamp moves it.
void zoom_reference_at(PinnedReference& pin, const ImRect& view, float image_width, float image_height, ImVec2 pointer,
                       float wheel_points);

// Zoom 1 and no pan: the whole image fits.
void reset_reference_view(PinnedReference& pin);

}  // namespace app::reference_ui
