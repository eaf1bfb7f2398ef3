/*
 * Builds the region a healing or blur stroke works on. It checks the stroke and bounds it by the
 * brush radius plus a margin, clipped to the chapter. It renders a full-width band of those
 * chapter rows, copies the region's columns out and rasterizes the polyline as capsules into a
 * byte mask. Callers work on the masked pixels and place their result at the region's left and
 * top.
 */
#include "healing/stroke_region.hpp"

#include <algorithm>
#include <cmath>

#include "base/saturating_cast.hpp"
#include "compositor/render_region.hpp"
#include "healing/content_aware_fill.hpp"

namespace healing {

namespace {

std::uint32_t floor_at_zero(float value) { return base::saturating_cast<std::uint32_t>(std::floor(value)); }

std::uint32_t ceil_within(float value, std::uint32_t limit) {
    return std::min(base::saturating_cast<std::uint32_t>(std::ceil(value)), limit);
}

// Marks the pixels whose centres lie within `radius` of the segment a..b (region coordinates).
void mark_segment(FillMask& mask, std::uint32_t width, std::uint32_t height, model::Point a, model::Point b,
                  float radius) {
    // Scanning one pixel beyond the radius covers every centre within the radius of the segment's
    // ends.
    const float reach = radius + 1.0f;
    const std::uint32_t x0 = floor_at_zero(std::min(a.x, b.x) - reach);
    const std::uint32_t y0 = floor_at_zero(std::min(a.y, b.y) - reach);
    const std::uint32_t x1 = ceil_within(std::max(a.x, b.x) + reach, width);
    const std::uint32_t y1 = ceil_within(std::max(a.y, b.y) + reach, height);
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length_squared = dx * dx + dy * dy;
    const float radius_squared = radius * radius;
    for (std::uint32_t y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - a.y;
        for (std::uint32_t x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - a.x;
            // t projects the pixel centre onto the segment, clamped to its ends, so each segment
            // marks a capsule; a zero-length segment uses a itself and marks a disc.
            const float t = length_squared > 0.0f ? std::clamp((px * dx + py * dy) / length_squared, 0.0f, 1.0f) : 0.0f;
            const float ex = px - t * dx;
            const float ey = py - t * dy;
            // The mask is only ever set, never cleared, so the capsules of consecutive segments
            // join into one stroke.
            if (ex * ex + ey * ey <= radius_squared) mask[static_cast<std::size_t>(y) * width + x] = 1;
        }
    }
}

}  // namespace

base::Result<StrokeRegion> stroke_region(const model::Chapter& chapter, const story_file::ImageStore& images,
                                         std::span<const model::Point> points, float brush_size, float margin) {
    const bool points_ok = !points.empty() && points.size() <= max_stroke_points &&
                           std::all_of(points.begin(), points.end(),
                                       [](const model::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    // Points must be non-empty, at most max_stroke_points and finite; the brush size must be
    // finite and within 1 to 512.
    if (!points_ok || !std::isfinite(brush_size) || brush_size < min_brush_size || brush_size > max_brush_size) {
        return base::fail("Invalid content-aware brush stroke");
    }
    const float radius = brush_size / 2.0f;
    float min_x = points[0].x;
    float min_y = points[0].y;
    float max_x = points[0].x;
    float max_y = points[0].y;
    for (const model::Point& p : points) {
        min_x = std::min(min_x, p.x);
        min_y = std::min(min_y, p.y);
        max_x = std::max(max_x, p.x);
        max_y = std::max(max_y, p.y);
    }
    const auto chapter_width = static_cast<float>(chapter.width);
    const auto chapter_height = static_cast<float>(chapter.height);
    // Requires the stroke's bounding box, widened by the radius, to overlap the canvas.
    if (!(chapter_width > min_x - radius && max_x + radius > 0.0f && chapter_height > min_y - radius &&
          max_y + radius > 0.0f)) {
        return base::fail("Paint inside the canvas");
    }

    // fmax drops a NaN margin from the caller.
    const float m = std::clamp(std::fmax(margin, 2.0f * brush_size), min_region_margin, max_region_margin);
    const std::uint32_t left = floor_at_zero(min_x - radius - m);
    const std::uint32_t top = floor_at_zero(min_y - radius - m);
    const std::uint32_t right = ceil_within(max_x + radius + m, chapter.width);
    const std::uint32_t bottom = ceil_within(max_y + radius + m, chapter.height);
    if (right <= left || bottom <= top) return base::fail("Paint a smaller area per stroke");
    const std::uint32_t width = right - left;
    const std::uint32_t height = bottom - top;
    // Both the region and the full-width band it is cut from are bounded, so a tall stroke on a
    // wide chapter fails here even when the region itself is small.
    if (static_cast<std::uint64_t>(width) * height > max_fill_pixels ||
        static_cast<std::uint64_t>(chapter.width) * height > max_band_pixels) {
        return base::fail("Paint a smaller area per stroke");
    }

    // Renders whole rows across the chapter width; the band's row 0 is chapter row top, so
    // copy_rect takes columns left..right from row 0.
    auto band = compositor::render_region_uncached(chapter, images, top, height, chapter.width);
    if (!band) return std::unexpected(band.error());
    StrokeRegion region{compositor::copy_rect(*band, left, 0, width, height),
                        FillMask(static_cast<std::size_t>(width) * height, 0), left, top};

    // Converts chapter points to mask coordinates relative to the region's top-left corner.
    const auto local = [&](const model::Point& p) {
        return model::Point{p.x - static_cast<float>(left), p.y - static_cast<float>(top)};
    };
    if (points.size() == 1) mark_segment(region.mask, width, height, local(points[0]), local(points[0]), radius);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        mark_segment(region.mask, width, height, local(points[k]), local(points[k + 1]), radius);
    }
    // This can happen with a brush of size 1 centred on a pixel corner: the nearest centres are
    // about 0.71 away, beyond the 0.5 radius.
    if (std::none_of(region.mask.begin(), region.mask.end(), [](std::uint8_t m) { return m != 0; })) {
        return base::fail("Paint a larger area");
    }
    return region;
}

}  // namespace healing
