#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"

namespace compositor {

inline constexpr std::uint32_t max_text_preview_side = 2'048;  // inclusive

// One text layer alone on a transparent bitmap of at most 2048 x 2048 pixels,
// its bubble bounds' corner at the origin, drawn at `scale` (lowered so the
// bounds fit). No cluster neighbours are drawn.
[[nodiscard]] base::Result<RgbaBitmap> render_text_preview(const model::Layer& layer, float scale);

}  // namespace compositor
