#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "compositor/rgba_bitmap.hpp"
#include "model/values.hpp"

namespace compositor {

// Fills `counts` (one per column) with how many of each pixel's 2 x 2 samples
// lie inside the polygon (even-odd), for the sample rows y0 and y1 in the
// polygon's coordinates. A crossing at polygon x lands on column
// x * scale + add - subtract. `crossings` is scratch reused across rows.
// Fewer than three points or a non-finite coordinate covers nothing.
void polygon_row_coverage(std::span<std::uint8_t> counts, float subtract, float scale, float add, float y0, float y1,
                          std::span<const model::Point> polygon, std::vector<float>& crossings);

// Multiplies each pixel's alpha (and R, G, B too when `all_channels`, for
// premultiplied pixels) by the coverage of a polygon normalised to the
// bitmap. An empty polygon leaves the bitmap unchanged.
void mask_by_polygon(RgbaBitmap& bitmap, std::span<const model::Point> polygon, bool all_channels);

// A copy of `bitmap` with its alpha multiplied by the polygon's coverage.
[[nodiscard]] RgbaBitmap masked_by_polygon(const RgbaBitmap& bitmap, std::span<const model::Point> polygon);

}  // namespace compositor
