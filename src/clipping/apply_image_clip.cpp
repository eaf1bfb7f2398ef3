/*
 * Cuts a selection out of an image in place. Once validate_clip accepts the clip, either pixels
 * outside the mask are cleared or, when the edge is drawn, every pixel is shaded from a chamfer
 * distance field of the mask: its distance, signed by whether it is selected, is mapped onto the
 * edge band, shaped by the pattern and mixed with the edge background. The backing step runs last
 * in both cases and its result is returned.
 */
#include "clipping/apply_image_clip.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compositor/channel.hpp"
#include "clipping/distance_field.hpp"
#include "clipping/mask_bounds.hpp"
#include "clipping/mask_sampling.hpp"
#include "cutout/backing.hpp"
#include "cutout/validate_clip.hpp"

namespace clipping {
namespace {

// Distances are needed two pixels beyond the band (in eighths of a pixel).
constexpr std::uint32_t band_margin = 16;
// 1/sqrt(2): a dot whose radius is this times the cell side reaches the cell's corners.
constexpr float half_diagonal = 0.70710677f;

void hide_unselected(compositor::RgbaBitmap& bitmap, const model::SelectionMask& mask) {
    const std::uint64_t count = std::uint64_t{bitmap.width} * bitmap.height;
    for (std::uint64_t i = 0; i < count; ++i) {
        // Unselected pixels become fully transparent black, all four bytes zero.
        if (!mask_bit(mask, i)) std::fill_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, 0);
    }
}

// Dot screen: square cells of side c, odd cell rows shifted half a cell right,
// each dot growing with u until it fills its cell at u = 1.
float dot_coverage(float u, std::uint32_t x, std::uint32_t y, std::uint16_t dot_scale) {
    // 0 and 1 come back unchanged, so the band ends show no dot or full coverage without gaps.
    if (u == 0.0f || u == 1.0f) return u;
    const float c = static_cast<float>(dot_scale);
    // Odd cell rows shift half a cell, giving a staggered screen.
    const float shift = (y / dot_scale) % 2 == 1 ? c / 2.0f : 0.0f;
    const float dx = std::fmod(static_cast<float>(x) + 0.5f + shift, c) - c / 2.0f;
    const float dy = std::fmod(static_cast<float>(y) + 0.5f, c) - c / 2.0f;
    // The radius grows with sqrt(u), so dot area grows about in step with u; with c = 8 and u =
    // 0.25 the radius is 0.5 * 8 * 0.707 = 2.83.
    const float radius = std::sqrt(u) * c * half_diagonal;
    // A one-pixel soft rim: full coverage half a pixel inside the radius, none half a pixel
    // outside.
    return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

float pattern_coverage(const model::EdgeSettings& edge, float u, std::uint32_t x, std::uint32_t y) {
    switch (edge.pattern) {
        case model::EdgePattern::Hard: return u >= 0.5f ? 1.0f : 0.0f;
        // Smoothstep: 0.5 stays 0.5 and 0.75 becomes 0.5625 * 1.5 = 0.84375.
        case model::EdgePattern::Fade: return u * u * (3.0f - 2.0f * u);
        case model::EdgePattern::Dotted: return dot_coverage(u, x, y, edge.dot_scale);
    }
    return 0.0f;
}

// u is 0 where the signed distance equals the offset and 1 a band later, so Inside puts the band
// on the selected side, Center across the edge and Outside on the unselected side.
float band_offset(const model::EdgeSettings& edge, float band) {
    switch (edge.contour) {
        case model::EdgeContour::Inside: return 0.0f;
        case model::EdgeContour::Center: return -band / 2.0f;
        case model::EdgeContour::Outside: return -band;
    }
    return 0.0f;
}

void shade_edge(compositor::RgbaBitmap& bitmap, const model::SelectionMask& mask, const model::EdgeSettings& edge) {
    const float band = static_cast<float>(edge.width);
    // The field cap is the band plus the margin in eighths; width 4 gives 4 * 8 + 16 = 48, six
    // pixels.
    const auto cap = static_cast<std::uint16_t>(std::uint32_t{edge.width} * 8 + band_margin);
    const std::vector<std::uint16_t> distance = chamfer_distance_field(mask, cap);
    const float offset = band_offset(edge, band);
    const model::Rgba background = edge.background;
    const float background_channels[3] = {static_cast<float>(background.r), static_cast<float>(background.g),
                                          static_cast<float>(background.b)};
    for (std::uint32_t y = 0; y < bitmap.height; ++y) {
        for (std::uint32_t x = 0; x < bitmap.width; ++x) {
            const std::uint64_t i = std::uint64_t{y} * bitmap.width + x;
            const float t = static_cast<float>(distance[i]) / 8.0f;
            // Selected pixels get positive distances and unselected ones negative; with width 4
            // and Center, a selected pixel with t = 1 gives u = (1 + 2) / 4 = 0.75.
            const float s = mask_bit(mask, i) ? t : -t;
            const float u = std::clamp((s - offset) / band, 0.0f, 1.0f);
            const float v = pattern_coverage(edge, u, x, y);
            const auto p = bitmap.pixel(x, y);
            // a is the image's own alpha kept by the pattern; b is background where the pattern
            // leaves gaps, weighted by 4u(1 - u), which is 1 mid-band and 0 at both ends, so
            // background shows only inside the band.
            const float a = static_cast<float>(p[3]) / 255.0f * v;
            const float b =
                (1.0f - a) * (1.0f - v) * (4.0f * u * (1.0f - u)) * static_cast<float>(background.a) / 255.0f;
            const float total = a + b;
            // Nothing visible remains, so the pixel is cleared instead of dividing by zero.
            if (total <= 0.0f) {
                std::fill_n(p.begin(), 4, 0);
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // Colour is the a- and b-weighted mean of image and background; alpha is their
                // sum.
                p[c] = compositor::to_channel((background_channels[c] * b + static_cast<float>(p[c]) * a) / total);
            }
            p[3] = compositor::to_channel(total * 255.0f);
        }
    }
}

}  // namespace

base::Result<void> apply_image_clip(compositor::RgbaBitmap& bitmap, const model::ImageClip& clip) {
    // A refused clip returns before any pixel changes.
    if (auto valid = cutout::validate_clip(clip, bitmap.width, bitmap.height); !valid) return valid;
    const model::SelectionMask& mask = *clip.selection;
    if (edge_is_drawn(clip.edge)) {
        shade_edge(bitmap, mask, clip.edge);
    } else {
        hide_unselected(bitmap, mask);
    }
    return cutout::apply_backing(bitmap, clip.edge.backing);
}

}  // namespace clipping
