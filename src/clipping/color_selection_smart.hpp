#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/selection_mask.hpp"
#include "model/values.hpp"

namespace clipping {

// Border samples of one colour bucket (r, g and b each divided by 24).
struct BorderBucket {
    std::uint64_t count = 0;
    std::uint64_t sum_r = 0;
    std::uint64_t sum_g = 0;
    std::uint64_t sum_b = 0;

    friend bool operator==(const BorderBucket&, const BorderBucket&) = default;
};

// Bucket key (r / 24) << 16 | (g / 24) << 8 | (b / 24) to its samples.
using BorderBuckets = std::unordered_map<std::uint32_t, BorderBucket>;

// Adds pixel (x, y) to its colour bucket when its alpha is above 31. The
// caller keeps (x, y) inside the image; a pixel outside ends the process.
void border_palette(const compositor::RgbaBitmap& image, BorderBuckets& buckets, std::uint32_t x, std::uint32_t y);

// The object under the stroke: everything connected to the brushed pixels
// that is not background, the background being transparency and whatever
// matches the main border colours and is connected to the border.
[[nodiscard]] base::Result<model::SelectionMask> smart_brush_select(const compositor::RgbaBitmap& image,
                                                                    std::span<const model::Point> points,
                                                                    float radius_x, float radius_y,
                                                                    std::uint8_t tolerance);

}  // namespace clipping
