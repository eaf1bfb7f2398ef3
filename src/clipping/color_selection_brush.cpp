/*
 * Turns brush strokes into a selection and can grow it by colour. rasterise_brush_strokes checks
 * the points, radii and total painted area, then paints an elliptical capsule between each pair of
 * consecutive points, plus the pixel under each point, into an empty mask. brush_select_grow
 * starts from that mask, drops transparent pixels when the stroke touched opaque ones, queues the
 * mask's border pixels and grows outward breadth-first through 4-neighbours matching the colour of
 * the seed they grew from.
 */
#include "clipping/color_selection_brush.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>

#include "base/saturating_cast.hpp"
#include "clipping/color_selection.hpp"
#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"

namespace clipping {

namespace {

// floor or ceil of a box edge, kept to 0..limit.
std::uint32_t box_edge(float value, std::uint32_t limit) {
    // Saturates very large or negative floats into int64 range before clamping, so a far-off box
    // edge becomes 0 or limit.
    const auto whole = base::saturating_cast<std::int64_t>(value);
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(whole, 0, limit));
}

void paint_capsule(model::SelectionMask& mask, model::Point a, model::Point b, float rx, float ry, std::uint32_t x0,
                   std::uint32_t x1, std::uint32_t y0, std::uint32_t y1) {
    // Dividing by the radii turns the elliptical brush into a unit circle; a pixel is painted when
    // its centre lies within distance 1 of segment a-b in that space.
    const float dx = (b.x - a.x) / rx;
    const float dy = (b.y - a.y) / ry;
    const float length_squared = dx * dx + dy * dy;
    for (std::uint32_t y = y0; y < y1; ++y) {
        const float py = (static_cast<float>(y) + 0.5f - a.y) / ry;
        for (std::uint32_t x = x0; x < x1; ++x) {
            const float px = (static_cast<float>(x) + 0.5f - a.x) / rx;
            // t projects the pixel centre onto the segment, clamped to its ends; a zero-length
            // segment measures from a, painting one ellipse.
            const float t = length_squared > 0.0f ? std::clamp((dx * px + dy * py) / length_squared, 0.0f, 1.0f) : 0.0f;
            const float ex = px - t * dx;
            const float ey = py - t * dy;
            if (ex * ex + ey * ey <= 1.0f) set_mask_bit(mask, static_cast<std::uint64_t>(y) * mask.width + x);
        }
    }
}

// The pixel containing the point, when the point lies on the image.
void select_point_pixel(model::SelectionMask& mask, model::Point point) {
    // A point off the image adds nothing; on it, its pixel is selected even when a small brush
    // covers no pixel centre.
    if (!(point.x >= 0.0f && point.x < static_cast<float>(mask.width) && point.y >= 0.0f &&
          point.y < static_cast<float>(mask.height))) {
        return;
    }
    // Truncation picks the pixel containing the point; min keeps the index below width and height.
    const auto x = std::min(base::saturating_cast<std::uint32_t>(point.x), mask.width - 1);
    const auto y = std::min(base::saturating_cast<std::uint32_t>(point.y), mask.height - 1);
    set_mask_bit(mask, static_cast<std::uint64_t>(y) * mask.width + x);
}

bool any_selected(const model::SelectionMask& mask) {
    return std::any_of(mask.bits.begin(), mask.bits.end(), [](std::uint64_t word) { return word != 0; });
}

struct GrowEntry {
    std::uint32_t index = 0;
    model::Rgba reference;
};

}  // namespace

base::Result<model::SelectionMask> rasterise_brush_strokes(std::uint32_t width, std::uint32_t height,
                                                           std::span<const model::Point> points, float radius_x,
                                                           float radius_y) {
    auto mask = empty_mask(width, height);
    if (!mask) return mask;
    // At least one and at most max_brush_points points, all finite; a NaN radius fails both the
    // isfinite and the > 0 tests.
    const bool points_ok = !points.empty() && points.size() <= max_brush_points &&
                           std::all_of(points.begin(), points.end(),
                                       [](const model::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    if (!points_ok || !std::isfinite(radius_x) || !std::isfinite(radius_y) || !(radius_x > 0.0f) ||
        !(radius_y > 0.0f)) {
        return base::fail("Invalid selection brush");
    }
    const float rx = std::clamp(radius_x, min_brush_radius, max_brush_radius);
    const float ry = std::clamp(radius_y, min_brush_radius, max_brush_radius);
    std::uint64_t box_pixels = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const model::Point a = points[k];
        // Each point joins the next; the last joins itself, so a single point still paints an
        // ellipse.
        const model::Point b = k + 1 < points.size() ? points[k + 1] : a;
        // Pixel bounding box of the capsule; a = (10, 10), b = (20, 10) and radius 3 give x 7..23
        // and y 7..13, 16 * 6 = 96 pixels.
        const std::uint32_t x0 = box_edge(std::floor(std::min(a.x, b.x) - rx), width);
        const std::uint32_t x1 = box_edge(std::ceil(std::max(a.x, b.x) + rx), width);
        const std::uint32_t y0 = box_edge(std::floor(std::min(a.y, b.y) - ry), height);
        const std::uint32_t y1 = box_edge(std::ceil(std::max(a.y, b.y) + ry), height);
        if (x1 > x0 && y1 > y0) box_pixels += static_cast<std::uint64_t>(x1 - x0) * (y1 - y0);
        // The budget sums box areas over all segments, overlaps included, and is checked before
        // painting, so an overlong stroke fails as a whole.
        if (box_pixels > max_brush_box_pixels) return base::fail("Use a shorter selection stroke or a smaller brush");
        paint_capsule(*mask, a, b, rx, ry, x0, x1, y0, y1);
        select_point_pixel(*mask, a);
        select_point_pixel(*mask, b);
    }
    // Strokes wholly off the image leave an empty mask, which is refused.
    if (!any_selected(*mask)) return base::fail("Brush inside the image");
    return mask;
}

base::Result<model::SelectionMask> brush_select_grow(const compositor::RgbaBitmap& image,
                                                     std::span<const model::Point> points, float radius_x,
                                                     float radius_y, std::uint8_t tolerance) {
    auto mask = rasterise_brush_strokes(image.width, image.height, points, radius_x, radius_y);
    if (!mask) return mask;
    const std::uint32_t width = image.width;
    const std::uint32_t height = image.height;
    const std::uint64_t pixel_count = static_cast<std::uint64_t>(width) * height;

    // A stroke touching anything opaque selects the subject, not the empty
    // space around it; a stroke wholly on transparency may grow through it.
    bool keep_out_transparent = false;
    for (std::uint64_t index = 0; index < pixel_count; ++index) {
        if (mask_bit(*mask, index) && pixel_at_index(image, static_cast<std::uint32_t>(index)).a != 0) {
            keep_out_transparent = true;
            break;
        }
    }
    if (keep_out_transparent) {
        for (std::uint64_t index = 0; index < pixel_count; ++index) {
            if (pixel_at_index(image, static_cast<std::uint32_t>(index)).a == 0) {
                // Clears the bit of each transparent pixel so growth starts only from the subject.
                mask->bits[index / 64] &= ~(std::uint64_t{1} << (index % 64));
            }
        }
    }

    std::deque<GrowEntry> queue;
    for (std::size_t word = 0; word < mask->bits.size(); ++word) {
        // Walks each word's set bits from the lowest: countr_zero gives the bit and bits &= bits -
        // 1 clears it.
        for (std::uint64_t bits = mask->bits[word]; bits != 0; bits &= bits - 1) {
            const auto index = static_cast<std::uint32_t>(word * 64 + static_cast<unsigned>(std::countr_zero(bits)));
            // visit_neighbours returns false at the first unselected in-image neighbour, marking a
            // border pixel; pixels with only selected neighbours have nowhere to grow and are not
            // queued.
            const bool on_border =
                !visit_neighbours(index, width, height, [&](std::uint32_t next) { return mask_bit(*mask, next); });
            if (!on_border) continue;
            // Too many seeds fail at once rather than growing from only some of them.
            if (queue.size() >= max_selection_queue) return base::fail("Use a smaller selection brush");
            // Each seed carries its own colour as the reference for everything grown from it.
            queue.push_back({index, pixel_at_index(image, index)});
        }
    }

    bool too_complex = false;
    while (!queue.empty() && !too_complex) {
        const GrowEntry entry = queue.front();
        queue.pop_front();
        visit_neighbours(entry.index, width, height, [&](std::uint32_t next) {
            if (mask_bit(*mask, next)) return true;
            const model::Rgba colour = pixel_at_index(image, next);
            // A neighbour joins only when it matches its seed's colour and, once the stroke
            // touched the subject, is not transparent.
            if ((keep_out_transparent && colour.a == 0) || !matches_premultiplied(colour, entry.reference, tolerance)) {
                return true;
            }
            set_mask_bit(*mask, next);
            if (queue.size() >= max_selection_queue) {
                too_complex = true;
                return false;
            }
            // The reference passes on unchanged, so each step compares with the seed, not with the
            // pixel just added.
            queue.push_back({next, entry.reference});
            return true;
        });
    }
    // As in flood_select, hitting the queue limit refuses the whole selection.
    if (too_complex) return base::fail("Selection is too complex; use a smaller tolerance");
    return mask;
}

}  // namespace clipping
