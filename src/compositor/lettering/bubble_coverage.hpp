#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "compositor/lettering/bubble_outline.hpp"
#include "model/values.hpp"

namespace compositor::lettering {

// One byte of coverage a pixel (0 none, 255 full), rows top to bottom. Pixel
// (c, r) covers [ox + c, ox + c + 1) x [oy + r, oy + r + 1) of chapter-scaled
// coordinates, (ox, oy) being `origin`.
struct CoverageBuffer {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    model::Point origin;
    std::vector<std::uint8_t> bytes;

    [[nodiscard]] static CoverageBuffer zeroed(std::uint32_t width, std::uint32_t height, model::Point origin) {
        return {width, height, origin, std::vector<std::uint8_t>(std::size_t{width} * height, 0)};
    }
};

// An edge parameter range (t0, t1) of an edge from p to q.
using EdgePiece = std::pair<float, float>;

// Adds the polygon's coverage (two sample lines a pixel, exact horizontal
// span length, even-odd) to the buffer, saturating at 255.
void fill_bubble(CoverageBuffer& buffer, std::span<const model::Point> polygon);

// Raises each byte to the coverage of a round-ended stroke from p0 to p1 of
// half width hw: clamp(hw + 0.5 - distance, 0, 1) at the pixel centre.
void stroke_bubble(CoverageBuffer& buffer, model::Point p0, model::Point p1, float hw);

// The pieces of the edge p..q (of polygon `own`) that lie on the outer
// boundary of the union of `polygons`; callers skip edges shorter than 1e-5.
[[nodiscard]] std::vector<EdgePiece> boundary_pieces(model::Point p, model::Point q,
                                                     std::span<const BubblePolygon> polygons, std::size_t own);

// True when exactly one side of the piece's midpoint lies inside some polygon.
[[nodiscard]] bool is_boundary_piece(model::Point p, model::Point q, EdgePiece piece,
                                     std::span<const BubblePolygon> polygons);

// Drops each parameter of a sorted list that lies within 1e-6 of the last kept one.
void dedup_params(std::vector<float>& params);

// The dashes of a Whisper outline that fall on piece (t0, t1) of the edge p..q
// of length `length`, `phase` being the polygon's perimeter position at p:
// 8 x scale long, one every 14 x scale, stroked with half width hw.
void stroke_dashed_piece(CoverageBuffer& buffer, model::Point p, model::Point q, EdgePiece piece, float length,
                         float phase, float scale, float hw);

}  // namespace compositor::lettering
