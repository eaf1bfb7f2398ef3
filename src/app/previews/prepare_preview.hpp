#pragma once

#include <cstdint>

#include "app/previews/preview_request.hpp"
#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace app::previews {

inline constexpr std::uint32_t max_preview_edge = 2048;

// The bitmap shrunk with the triangle filter so its larger side is at most
// `max_edge` (clamped to 1..2048, 0 counting as 1); never enlarged.
[[nodiscard]] compositor::RgbaBitmap fit_within(compositor::RgbaBitmap bitmap, std::uint32_t max_edge);

// Whether the rectangle is non-empty and lies inside an image of that size;
// one ending exactly on the right or bottom edge does.
[[nodiscard]] bool region_inside(const SourceRect& region, std::uint32_t image_width, std::uint32_t image_height);

// The preview's pixels, premultiplied by alpha. Runs on the preview worker.
[[nodiscard]] base::Result<compositor::RgbaBitmap> prepare_preview(const PreviewWork& work);

}  // namespace app::previews
