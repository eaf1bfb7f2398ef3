#pragma once

#include <cstdint>

#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"

namespace compositor {

// The whole pixels of a band (its first row is output row `top`) that the
// layer's chapter rectangle may touch at `scale` output pixels per chapter
// pixel, clamped to the bitmap. Empty when x1 <= x0 or y1 <= y0.
[[nodiscard]] PixelRect layer_pixel_rect(const RgbaBitmap& bitmap, std::uint32_t top, float scale,
                                         const model::Layer& layer);

}  // namespace compositor
