/*
 * Turns a glyph outline into a signed-area accumulation raster. rasterize_glyph splits the origin
 * into a whole pixel and a fraction, and converts font units into pixels measured from that whole
 * pixel, flipping y downward. It then clips the glyph's box to the window and flattens each curve
 * into line pieces. Accumulator adds each line's signed area into the cells, row by row, as deltas
 * that for_each_covered later sums across the row.
 */
#include "compositor/lettering/glyph_raster.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/saturating_cast.hpp"

namespace compositor::lettering {
namespace {

// Largest distance, in pixels, between a curve and the lines that replace it.
constexpr float flatten_tolerance = 1.0f / 32.0f;
constexpr int max_curve_pieces = 256;
// Pixel coordinates are kept within +-2^40, far beyond any bitmap, so that
// whole-pixel arithmetic on them cannot overflow.
constexpr float coordinate_limit = 1099511627776.0f;

std::int64_t floor_to_int64(float v) { return base::saturating_cast<std::int64_t>(std::floor(v)); }
std::int64_t ceil_to_int64(float v) { return base::saturating_cast<std::int64_t>(std::ceil(v)); }

model::Point lerp(model::Point a, model::Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Length of a - 2b + c, the second difference of the control polygon, which bounds how far the
// curve bends away from its chord.
float second_difference(model::Point a, model::Point b, model::Point c) {
    return std::hypot(a.x - 2.0f * b.x + c.x, a.y - 2.0f * b.y + c.y);
}

// Pieces needed so that bend / n² stays within the tolerance. Example: a bend of 2 px gives
// sqrt(64) = 8 pieces. A zero bend still gives 1 piece, and large bends are capped at
// max_curve_pieces.
int curve_pieces(float bend) {
    const float n = std::ceil(std::sqrt(bend / flatten_tolerance));
    return n >= static_cast<float>(max_curve_pieces) ? max_curve_pieces : std::max(1, static_cast<int>(n));
}

// Adds the signed area of outline lines to the cells of one raster. Columns
// and rows are local pixel indices (the glyph origin's whole pixel is 0);
// cell (0, 0) is local pixel (col0, row0).
class Accumulator {
public:
    Accumulator(GlyphRaster& raster, std::int64_t col0, std::int64_t row0)
        : raster_(raster), col0_(col0), row0_(row0) {}

    // Horizontal lines cover no row height and add nothing. Upward lines are swapped to run
    // downward with dir = -1, so winding direction becomes the sign of the area.
    void line(model::Point a, model::Point b) {
        if (a.y == b.y) return;
        float dir = 1.0f;
        if (a.y > b.y) {
            std::swap(a, b);
            dir = -1.0f;
        }
        const float dxdy = (b.x - a.x) / (b.y - a.y);
        // Only the rows the line spans and the raster holds are visited; each row gets the part of
        // the line inside it.
        const std::int64_t first = std::max(floor_to_int64(a.y), row0_);
        const std::int64_t end = std::min(ceil_to_int64(b.y), row0_ + std::int64_t{raster_.height});
        for (std::int64_t row = first; row < end; ++row) {
            const auto row_top = static_cast<float>(row);
            const float y_start = std::max(row_top, a.y);
            const float y_end = std::min(row_top + 1.0f, b.y);
            if (y_end <= y_start) continue;
            const float x_start = a.x + (y_start - a.y) * dxdy;
            const float x_end = a.x + (y_end - a.y) * dxdy;
            span(row - row0_, std::min(x_start, x_end), std::max(x_start, x_end), (y_end - y_start) * dir);
        }
    }

private:
    // One row's piece of a line from x0 to x1 (x0 <= x1) with signed height d:
    // cell deltas of the covered fraction to the right of the line. Columns
    // left of the raster fold into its first cell; right of it they are dropped.
    void span(std::int64_t j, float x0, float x1, float d) {
        // Cell row j of the raster; j is already relative to row0_.
        float* cells = raster_.cells.data() + static_cast<std::size_t>(j) * raster_.width;
        const std::int64_t last = col0_ + std::int64_t{raster_.width} - 1;
        // Columns left of the raster land in its first cell, so the row's running sum still
        // includes them. Columns right of it are never reached by the running sum and can be
        // dropped.
        const auto add = [&](std::int64_t col, float v) {
            if (col > last) return;
            cells[static_cast<std::size_t>(std::max(col, col0_) - col0_)] += v;
        };
        const std::int64_t i0 = floor_to_int64(x0);
        const std::int64_t i1 = ceil_to_int64(x1);
        // Case where the row piece stays within one pixel column. Example: x0 = x1 = 2.5 with d =
        // 1 adds 0.5 to column 2 and 0.5 to column 3, so the running sum is 0.5 in column 2 and 1
        // from column 3 on.
        if (i1 <= i0 + 1) {
            const float xm = 0.5f * (x0 + x1) - static_cast<float>(i0);
            add(i0, d * (1.0f - xm));
            add(i0 + 1, d * xm);
            return;
        }
        // s is the inverse horizontal run of the row piece. a0, a1 and am are the covered
        // fractions at the first, second and last crossed columns, derived from the linear slope.
        const float s = 1.0f / (x1 - x0);
        const float x0f = x0 - static_cast<float>(i0);
        const float x1f = x1 - static_cast<float>(i1) + 1.0f;
        const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
        const float a1 = s * (1.5f - x0f);
        const float am = 0.5f * s * x1f * x1f;
        // Covered fraction of column col right of the line, averaged over the row piece.
        const auto cover = [&](std::int64_t col) {
            if (col < i0) return 0.0f;
            if (col == i0) return a0;
            if (col >= i1) return 1.0f;
            if (col == i1 - 1) return 1.0f - am;
            return a1 + static_cast<float>(col - i0 - 1) * s;
        };
        const std::int64_t from = std::max(i0, col0_);
        const std::int64_t to = std::min(i1, last);
        // The piece lies wholly outside the raster's columns. If it is entirely to the left, its
        // full height still counts for every cell to the right, so it goes into the first cell.
        if (from > to) {
            if (i1 < col0_) add(col0_, d);
            return;
        }
        // The first delta is the full cumulative cover, which also carries any part of the line
        // left of the raster. Each later column adds only the change in cover, so the running sum
        // rebuilds cover(col).
        float previous = cover(from);
        add(from, d * previous);
        for (std::int64_t col = from + 1; col <= to; ++col) {
            const float current = cover(col);
            add(col, d * (current - previous));
            previous = current;
        }
    }

    GlyphRaster& raster_;
    std::int64_t col0_;
    std::int64_t row0_;
};

}  // namespace

GlyphRaster rasterize_glyph(std::span<const OutlineSegment> outline, const GlyphBox& box, float pixels_per_unit,
                            model::Point origin, const PixelWindow& window) {
    GlyphRaster raster;
    // Negated comparisons also reject a NaN origin; any of these cases returns an empty raster
    // with zero size.
    if (outline.empty() || !(std::fabs(origin.x) <= coordinate_limit) || !(std::fabs(origin.y) <= coordinate_limit) ||
        !std::isfinite(pixels_per_unit)) {
        return raster;
    }
    const float whole_x = std::floor(origin.x);
    const float whole_y = std::floor(origin.y);
    // Example: origin (10.3, 20.75) splits into whole pixel (10, 20) and fraction (0.3, 0.75);
    // local pixel coordinates are measured from pixel (10, 20).
    const model::Point fraction{origin.x - whole_x, origin.y - whole_y};
    const float k = pixels_per_unit;
    const float left = fraction.x + box.x_min * k;
    const float right = fraction.x + box.x_max * k;
    // Font y grows upward and pixel y downward, so the top edge comes from y_max and the bottom
    // from y_min.
    const float top = fraction.y - box.y_max * k;
    const float bottom = fraction.y - box.y_min * k;
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return raster;

    const std::int64_t origin_col = floor_to_int64(whole_x);
    const std::int64_t origin_row = floor_to_int64(whole_y);
    // min and max cover a negative scale that flips the box. The window is moved into local pixels
    // by subtracting the origin's whole pixel.
    const std::int64_t col0 = std::max(std::min(floor_to_int64(left), floor_to_int64(right)), window.x0 - origin_col);
    const std::int64_t col1 = std::min(std::max(ceil_to_int64(left), ceil_to_int64(right)), window.x1 - origin_col);
    const std::int64_t row0 = std::max(std::min(floor_to_int64(top), floor_to_int64(bottom)), window.y0 - origin_row);
    const std::int64_t row1 = std::min(std::max(ceil_to_int64(top), ceil_to_int64(bottom)), window.y1 - origin_row);
    // A glyph entirely outside the window yields an empty raster and skips all accumulation.
    if (col0 >= col1 || row0 >= row1) return raster;

    raster.x = origin_col + col0;
    raster.y = origin_row + row0;
    raster.width = static_cast<std::uint32_t>(col1 - col0);
    raster.height = static_cast<std::uint32_t>(row1 - row0);
    raster.cells.assign(std::size_t{raster.width} * raster.height, 0.0f);

    Accumulator accumulator(raster, col0, row0);
    // Clamping keeps every placed point within coordinate_limit, the range in which the
    // whole-pixel arithmetic in Accumulator stays in range.
    const auto place = [&](FontPoint p) {
        return model::Point{std::clamp(fraction.x + p.x * k, -coordinate_limit, coordinate_limit),
                            std::clamp(fraction.y - p.y * k, -coordinate_limit, coordinate_limit)};
    };
    for (const OutlineSegment& segment : outline) {
        const model::Point from = place(segment.from);
        const model::Point to = place(segment.to);
        switch (segment.kind) {
            case SegmentKind::Line:
                accumulator.line(from, to);
                break;
            case SegmentKind::Quad: {
                const model::Point c = place(segment.control1);
                // For a quadratic, flattening into n pieces deviates at most |from - 2c + to| /
                // (4n²), hence the division by 4.
                const int n = curve_pieces(second_difference(from, c, to) / 4.0f);
                model::Point previous = from;
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(n);
                    // The last piece ends exactly at `to`, so consecutive segments meet at
                    // identical points and the contour closes despite rounding in t.
                    const model::Point next = i == n ? to : lerp(lerp(from, c, t), lerp(c, to, t), t);
                    accumulator.line(previous, next);
                    previous = next;
                }
                break;
            }
            case SegmentKind::Cubic: {
                const model::Point c1 = place(segment.control1);
                const model::Point c2 = place(segment.control2);
                const float bend = std::max(second_difference(from, c1, c2), second_difference(c1, c2, to));
                // For a cubic, the deviation is at most 0.75 times the larger second difference
                // over n², hence the factor 0.75.
                const int n = curve_pieces(0.75f * bend);
                model::Point previous = from;
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(n);
                    // De Casteljau: a and b are the two quadratic points at t, and their lerp at t
                    // is the cubic point.
                    const model::Point a = lerp(lerp(from, c1, t), lerp(c1, c2, t), t);
                    const model::Point b = lerp(lerp(c1, c2, t), lerp(c2, to, t), t);
                    const model::Point next = i == n ? to : lerp(a, b, t);
                    accumulator.line(previous, next);
                    previous = next;
                }
                break;
            }
        }
    }
    return raster;
}

}  // namespace compositor::lettering
