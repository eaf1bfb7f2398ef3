/*
 * Builds a selection mask from a normalised polygon by scanline filling. Each row is sampled at
 * its pixel-centre height: the x of every edge crossing is gathered and sorted, and the pixels
 * between alternate pairs are set, which gives the even-odd rule. set_bit_range ORs each span into
 * the mask's 64-bit words.
 */
#include "clipping/polygon_mask.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "clipping/mask_checks.hpp"

namespace clipping {
namespace {

// Sets bits begin..end-1, a word at a time.
void set_bit_range(model::SelectionMask& mask, std::uint64_t begin, std::uint64_t end) {
    while (begin < end) {
        const std::uint64_t word = begin / 64;
        const std::uint64_t offset = begin % 64;
        const std::uint64_t count = std::min<std::uint64_t>(64 - offset, end - begin);
        // A shift by 64 is undefined, so a full word is built directly. Example: begin 60, end 70
        // sets bits 60..63 of word 0 with run 0xF, then bits 0..5 of word 1 with run 0x3F.
        const std::uint64_t run = count == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << count) - 1);
        mask.bits[word] |= run << offset;
        begin += count;
    }
}

// The first pixel column whose centre lies at or right of the normalised x.
std::int64_t first_column_at(float x, std::uint32_t width) {
    // Example: width 4 and x 0.5 give ceil(1.5) = 2, because column 2's centre at 0.625 is right
    // of 0.5 and column 1's at 0.375 is not. Clamping to 0..width keeps off-image crossings at the
    // row's ends.
    const float column = std::ceil(x * static_cast<float>(width) - 0.5f);
    return static_cast<std::int64_t>(std::clamp(column, 0.0f, static_cast<float>(width)));
}

// Where the edge p0-p1 crosses the row at height t. Huge coordinates can make
// the difference infinite and the product NaN when the factor is 0; the
// crossing then lies at p0.
float crossing_at(const model::Point& p0, const model::Point& p1, float t) {
    const float x = (p1.x - p0.x) * (t - p0.y) / (p1.y - p0.y) + p0.x;
    return std::isnan(x) ? p0.x : x;
}

}  // namespace

base::Result<model::SelectionMask> polygon_mask(std::uint32_t width, std::uint32_t height,
                                                std::span<const model::Point> points) {
    auto created = empty_mask(width, height);
    if (!created) return created;
    model::SelectionMask mask = std::move(*created);
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
    if (points.empty()) {
        // An empty point list selects every pixel.
        set_bit_range(mask, 0, pixels);
        return mask;
    }
    const bool finite =
        std::ranges::all_of(points, [](const model::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    if (points.size() < 3 || points.size() > max_selection_polygon_points || !finite) {
        return base::fail("Invalid selection polygon");
    }

    std::vector<float> crossings;
    for (std::uint32_t row = 0; row < height; ++row) {
        // The row's pixel centre: row 0 of height 4 samples at 0.125.
        const float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        crossings.clear();
        for (std::size_t k = 0; k < points.size(); ++k) {
            const model::Point& p0 = points[k];
            // The last point joins back to the first, closing the polygon.
            const model::Point& p1 = points[k + 1 == points.size() ? 0 : k + 1];
            // Skips edges that do not span t, horizontal ones included. With t < y on both ends, a
            // vertex exactly at t counts once where the outline passes through it, keeping the
            // crossing count even.
            if ((t < p0.y) == (t < p1.y)) continue;
            crossings.push_back(crossing_at(p0, p1, t));
        }
        std::sort(crossings.begin(), crossings.end());
        const std::uint64_t row_start = static_cast<std::uint64_t>(row) * width;
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const std::int64_t start = first_column_at(crossings[i], width);
            const std::int64_t end = first_column_at(crossings[i + 1], width);
            // Both crossings may round to the same column or clamp to one border, leaving an empty
            // span.
            if (start < end) {
                set_bit_range(mask, row_start + static_cast<std::uint64_t>(start),
                              row_start + static_cast<std::uint64_t>(end));
            }
        }
    }
    return mask;
}

}  // namespace clipping
