/*
 * Draws a polyline into a band. Points are moved by the layer offset, scaled to output pixels and
 * shifted up by the band's top row. One coverage buffer, the size of the stroke's clamped bounding
 * box, collects every segment's capsule and keeps the larger value where capsules overlap. Only
 * after that is each covered pixel blended once, weighted by coverage times layer opacity.
 */
#include "compositor/draw_stroke.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/saturating_cast.hpp"
#include "compositor/blend_pixel.hpp"

namespace compositor {
namespace {

bool finite(model::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

std::uint32_t clamp_edge(float edge, std::uint32_t limit) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(base::saturating_cast<std::int64_t>(edge), 0, limit));
}

// Pixels within r + 1 of the points' bounds, clamped to the bitmap.
PixelRect box_around(model::Point min, model::Point max, float r, const RgbaBitmap& bitmap) {
    // The extra pixel past r covers the anti-aliasing ramp, which reaches r + 0.5 from the line;
    // floor and ceil keep partly touched pixels.
    return PixelRect{
        clamp_edge(std::floor(min.x - r - 1.0f), bitmap.width),
        clamp_edge(std::floor(min.y - r - 1.0f), bitmap.height),
        clamp_edge(std::ceil(max.x + r + 1.0f), bitmap.width),
        clamp_edge(std::ceil(max.y + r + 1.0f), bitmap.height),
    };
}

// Coverage of the capsule around segment a-b for radius r, into `coverage`
// (the stroke box `box`), keeping the larger value.
void cover_segment(model::Point a, model::Point b, float r, const RgbaBitmap& bitmap, const PixelRect& box,
                   std::vector<std::uint8_t>& coverage) {
    // This box lies inside the stroke box, because both ends are finite points counted in its min
    // and max, so the index relative to `box` below stays in range.
    const PixelRect segment =
        box_around({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, r, bitmap);
    const model::Point d{b.x - a.x, b.y - a.y};
    const float len2 = d.x * d.x + d.y * d.y;
    for (std::uint32_t py = segment.y0; py < segment.y1; ++py) {
        for (std::uint32_t px = segment.x0; px < segment.x1; ++px) {
            const model::Point q{static_cast<float>(px) + 0.5f - a.x, static_cast<float>(py) + 0.5f - a.y};
            // t is the clamped projection of the pixel centre onto the segment, so the nearest
            // point is on the segment or at an end, which gives round caps; a zero-length segment
            // measures from a, which makes a round dot.
            const float t = len2 > 0.0f ? std::clamp((d.x * q.x + d.y * q.y) / len2, 0.0f, 1.0f) : 0.0f;
            const float ex = q.x - t * d.x;
            const float ey = q.y - t * d.y;
            const float dist = std::sqrt(ex * ex + ey * ey);
            // Coverage is full at dist <= r - 0.5 and zero at r + 0.5: with r = 2 and dist 2.25,
            // cover is 0.25 and the stored value is round(63.75) = 64.
            const float cover = std::clamp(0.5f + r - dist, 0.0f, 1.0f);
            const auto value = base::saturating_cast<std::uint8_t>(std::round(cover * 255.0f));
            std::uint8_t& kept = coverage[std::size_t{py - box.y0} * box.width() + (px - box.x0)];
            kept = std::max(kept, value);
        }
    }
}

}  // namespace

void draw_stroke(RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer,
                 std::span<const model::Point> points, model::Rgba color, float size) {
    if (points.empty() || !std::isfinite(size) || !(size > 0.0f)) return;
    const auto t = static_cast<float>(top);
    std::vector<model::Point> mapped;
    mapped.reserve(points.size());
    for (const model::Point& p : points) mapped.push_back({(p.x + layer.x) * scale, (p.y + layer.y) * scale - t});
    // Half the full width, in output pixels: size 4 at scale 1.5 gives r = 3.
    const float r = size * scale * 0.5f;

    bool any_finite = false;
    model::Point min{}, max{};
    for (const model::Point& p : mapped) {
        // A point with a non-finite coordinate stays out of the bounds, and the segments touching
        // it are skipped below, so the line breaks there.
        if (!finite(p)) continue;
        min = any_finite ? model::Point{std::min(min.x, p.x), std::min(min.y, p.y)} : p;
        max = any_finite ? model::Point{std::max(max.x, p.x), std::max(max.y, p.y)} : p;
        any_finite = true;
    }
    if (!any_finite) return;
    const PixelRect box = box_around(min, max, r, bitmap);
    if (box.empty()) return;

    std::vector<std::uint8_t> coverage(std::size_t{box.width()} * box.height(), 0);
    for (std::size_t i = 0; i < mapped.size(); ++i) {
        // For i = 0 both ends are the first point, so a single point still leaves a dot.
        const model::Point a = mapped[i == 0 ? 0 : i - 1];
        const model::Point b = mapped[i];
        if (finite(a) && finite(b)) cover_segment(a, b, r, bitmap, box, coverage);
    }
    for (std::uint32_t y = 0; y < box.height(); ++y) {
        for (std::uint32_t x = 0; x < box.width(); ++x) {
            const std::uint8_t v = coverage[std::size_t{y} * box.width() + x];
            if (v == 0) continue;
            blend_pixel(bitmap.pixel(box.x0 + x, box.y0 + y), color, static_cast<float>(v) * layer.opacity / 255.0f);
        }
    }
}

}  // namespace compositor
