#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "compositor/lettering/font_face.hpp"
#include "model/values.hpp"

namespace compositor::lettering {

// Whole pixels x0..x1, y0..y1 (exclusive ends) of some pixel grid.
struct PixelWindow {
    std::int64_t x0 = 0;
    std::int64_t y0 = 0;
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
};

// A glyph's coverage in accumulation form: the running sum of a row's cells,
// taken in absolute value, is each pixel's covered area (overlapping contours
// may exceed 1). Cell (i, j) is pixel (x + i, y + j) of the grid the glyph
// was placed in.
struct GlyphRaster {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<float> cells;
};

// Rasterises a glyph outline (font units, y up) at `pixels_per_unit` with its
// origin at `origin` (y down), keeping only the pixels inside `window`. The
// whole part of the origin places the pixels and its fraction shifts the
// outline within them, so a glyph at the same fraction covers the same way
// wherever the window is cut. Non-finite geometry gives an empty raster.
[[nodiscard]] GlyphRaster rasterize_glyph(std::span<const OutlineSegment> outline, const GlyphBox& box,
                                          float pixels_per_unit, model::Point origin, const PixelWindow& window);

// Calls on_pixel(x, y, coverage) for every cell with a non-zero running sum,
// row by row; the sum restarts at each row (a closed outline adds nothing
// across a whole row, so this is the exact area without carried rounding).
template <typename OnPixel>
void for_each_covered(const GlyphRaster& raster, OnPixel&& on_pixel) {
    for (std::uint32_t j = 0; j < raster.height; ++j) {
        const float* row = raster.cells.data() + std::size_t{j} * raster.width;
        float sum = 0.0f;
        for (std::uint32_t i = 0; i < raster.width; ++i) {
            sum += row[i];
            if (sum != 0.0f) on_pixel(raster.x + i, raster.y + j, std::fabs(sum));
        }
    }
}

}  // namespace compositor::lettering
