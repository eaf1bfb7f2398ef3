/*
 * Computes polygon coverage with 2 x 2 samples per pixel. polygon_row_coverage gives each column
 * of one pixel row a count from 0 to 4, taking two sample rows and samples at x + 0.25 and x +
 * 0.75. Crossings are found per sample row and paired even-odd. mask_by_polygon uses polygon
 * coordinates as fractions of the bitmap size and scales each pixel's channels by count / 4.
 */
#include "compositor/polygon_coverage.hpp"

#include <algorithm>
#include <cmath>

#include "base/saturating_cast.hpp"

namespace compositor {
namespace {

bool coverable(std::span<const model::Point> polygon) {
    return polygon.size() >= 3 && std::ranges::all_of(polygon, [](const model::Point& p) {
               return std::isfinite(p.x) && std::isfinite(p.y);
           });
}

// A crossing's column is polygon x times scale, plus add, minus subtract.
void add_sample_row(std::span<std::uint8_t> counts, float subtract, float scale, float add, float y,
                    std::span<const model::Point> polygon, std::vector<float>& crossings) {
    crossings.clear();
    const model::Point* a = &polygon.back();
    for (const model::Point& b : polygon) {
        // Half-open: a vertex on the row counts once, a horizontal edge never.
        if ((y < a->y) != (y < b.y)) {
            crossings.push_back(((b.x - a->x) * (y - a->y) / (b.y - a->y) + a->x) * scale + add - subtract);
        }
        a = &b;
    }
    std::ranges::sort(crossings);
    const auto columns = static_cast<std::int64_t>(counts.size());
    // Crossings pair up in sorted order. An odd last crossing is ignored.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const float l = crossings[i];
        const float r = crossings[i + 1];
        // Only the columns the span can touch are visited, clamped to the row.
        const std::int64_t first = std::max<std::int64_t>(base::saturating_cast<std::int64_t>(std::floor(l)), 0);
        const std::int64_t end = std::min<std::int64_t>(base::saturating_cast<std::int64_t>(std::ceil(r)), columns);
        for (std::int64_t px = first; px < end; ++px) {
            const auto x = static_cast<float>(px);
            for (const float s : {x + 0.25f, x + 0.75f}) {
                // A sample counts when it lies in [l, r), so adjoining spans never count a sample
                // twice.
                if (l <= s && s < r) ++counts[static_cast<std::size_t>(px)];
            }
        }
    }
}

}  // namespace

void polygon_row_coverage(std::span<std::uint8_t> counts, float subtract, float scale, float add, float y0, float y1,
                          std::span<const model::Point> polygon, std::vector<float>& crossings) {
    // Counts start at zero, and a polygon with fewer than three points or a non-finite point
    // leaves them there. Each of the two sample rows adds at most 2 per pixel.
    std::ranges::fill(counts, std::uint8_t{0});
    if (!coverable(polygon)) return;
    add_sample_row(counts, subtract, scale, add, y0, polygon, crossings);
    add_sample_row(counts, subtract, scale, add, y1, polygon, crossings);
}

void mask_by_polygon(RgbaBitmap& bitmap, std::span<const model::Point> polygon, bool all_channels) {
    // An empty polygon leaves the bitmap unchanged. A polygon of one or two points clears every
    // masked channel.
    if (polygon.empty()) return;
    std::vector<std::uint8_t> counts(bitmap.width);
    std::vector<float> crossings;
    const auto height = static_cast<float>(bitmap.height);
    const std::size_t first_channel = all_channels ? 0 : 3;
    for (std::uint32_t y = 0; y < bitmap.height; ++y) {
        const auto row = static_cast<float>(y);
        // The polygon is in fractions of the bitmap: x is scaled by the width, and the sample rows
        // are divided by the height.
        polygon_row_coverage(counts, 0.0f, static_cast<float>(bitmap.width), 0.0f, (row + 0.25f) / height,
                             (row + 0.75f) / height, polygon, crossings);
        const auto pixels = bitmap.row(y);
        for (std::uint32_t x = 0; x < bitmap.width; ++x) {
            const unsigned q = counts[x];
            for (std::size_t c = first_channel; c < 4; ++c) {
                std::uint8_t& value = pixels[std::size_t{x} * 4 + c];
                // Rounded scaling by q / 4. For example, q = 2 and value 255 give (510 + 2) / 4 =
                // 128. Without all_channels only channel 3 is scaled.
                value = static_cast<std::uint8_t>((q * value + 2) / 4);
            }
        }
    }
}

// Masks only channel 3, on a copy.
RgbaBitmap masked_by_polygon(const RgbaBitmap& bitmap, std::span<const model::Point> polygon) {
    RgbaBitmap copy = bitmap;
    mask_by_polygon(copy, polygon, false);
    return copy;
}

}  // namespace compositor
