#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "healing/heal_patch.hpp"
#include "model/story.hpp"
#include "model/values.hpp"
#include "story_file/image_store.hpp"

namespace healing {

// Limits of a healing or blur stroke.
inline constexpr std::size_t max_stroke_points = 4'000;
inline constexpr float min_brush_size = 1.0f;
inline constexpr float max_brush_size = 512.0f;
// The rendered surroundings reach this far beyond the brush, whatever the caller asks.
inline constexpr float min_region_margin = 48.0f;
inline constexpr float max_region_margin = 256.0f;
// A rendered band is at most this many pixels (chapter width x region height).
inline constexpr std::uint64_t max_band_pixels = 32'000'000;

// The chapter as rendered around a stroke (points in chapter pixels) with the
// painted pixels marked: those whose centres lie within half the brush size
// of the stroke's polyline.
[[nodiscard]] base::Result<StrokeRegion> stroke_region(const model::Chapter& chapter,
                                                       const story_file::ImageStore& images,
                                                       std::span<const model::Point> points, float brush_size,
                                                       float margin);

}  // namespace healing
