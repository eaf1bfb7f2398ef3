/*
 * Draws image layers by inverse-mapping each output pixel to normalised layer coordinates and
 * taking one alpha-weighted bilinear sample of the source. Column taps are worked out once and
 * reused on every row. When the image has a lasso mask, polygon_row_coverage gives each pixel of
 * the row a 2 x 2 sample count. Coverage times layer opacity is the factor handed to put, which
 * writes opaque full-strength colours directly and leaves the rest to blend_pixel.
 */
#include "compositor/render_region_image.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/saturating_cast.hpp"
#include "compositor/blend_pixel.hpp"
#include "compositor/channel.hpp"
#include "compositor/layer_pixel_rect.hpp"
#include "compositor/polygon_coverage.hpp"

namespace compositor {
namespace {

constexpr float transparent_alpha_sum = 1.1920929e-7f;  // at or below: the sample is fully transparent

// A / 255 for every alpha byte, the same floats the division gives.
constexpr std::array<float, 256> alpha_fractions = [] {
    std::array<float, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<float>(i) / 255.0f;
    return table;
}();

// Where one normalised coordinate falls between two source pixels.
struct Tap {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    float fraction = 0.0f;
};

// Pixel centres lie at (i + 0.5) / size: t = 0.5 over 4 pixels gives p = 1.5, taps 1 and 2,
// fraction 0.5. Clamping before the floor keeps low in 0..size-1, and high repeats the last pixel
// at the edge.
Tap tap_for(float t, std::uint32_t size) {
    const auto n = static_cast<float>(size);
    const float p = std::clamp(t * n - 0.5f, 0.0f, n - 1.0f);
    const float floor_p = std::floor(p);
    const auto low = base::saturating_cast<std::uint32_t>(floor_p);
    return {low, std::min(low + 1, size - 1), p - floor_p};
}

std::optional<model::Rgba> sample_taps(const RgbaBitmap& source, const Tap& x, const Tap& y) {
    const float fx = x.fraction;
    const float fy = y.fraction;
    const std::uint8_t* taps[4] = {source.pixel(x.low, y.low).data(), source.pixel(x.high, y.low).data(),
                                   source.pixel(x.low, y.high).data(), source.pixel(x.high, y.high).data()};
    const float weights[4] = {(1.0f - fx) * (1.0f - fy), fx * (1.0f - fy), (1.0f - fx) * fy, fx * fy};
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float alpha = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Colour is weighted by alpha while summing and divided by the summed alpha afterwards, so
        // a transparent tap adds no colour whatever its RGB bytes hold.
        const float a = alpha_fractions[taps[i][3]];
        r += static_cast<float>(taps[i][0]) * a * weights[i];
        g += static_cast<float>(taps[i][1]) * a * weights[i];
        b += static_cast<float>(taps[i][2]) * a * weights[i];
        alpha += weights[i] * a;
    }
    // With all taps transparent the division would be by zero; nullopt makes the caller leave the
    // pixel untouched.
    if (alpha <= transparent_alpha_sum) return std::nullopt;
    return model::Rgba{to_channel(r / alpha), to_channel(g / alpha), to_channel(b / alpha), to_channel(alpha * 255.0f)};
}

// blend_pixel, with its exact result for the common case written directly:
// an opaque colour at full strength replaces the pixel.
void put(std::span<std::uint8_t, 4> pixel, model::Rgba colour, float factor) {
    if (colour.a == 255 && factor >= 1.0f) {
        pixel[0] = colour.r;
        pixel[1] = colour.g;
        pixel[2] = colour.b;
        pixel[3] = 255;
        return;
    }
    blend_pixel(pixel, colour, factor);
}

}  // namespace

std::optional<model::Rgba> sample_bilinear(const RgbaBitmap& source, float u, float v) {
    return sample_taps(source, tap_for(u, source.width), tap_for(v, source.height));
}

void draw_image_layer(RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer,
                      const model::Image& image, const RgbaBitmap& source) {
    const PixelRect rect = layer_pixel_rect(bitmap, top, scale, layer);
    // The empty-source check also keeps tap_for from being handed a zero size.
    if (rect.empty() || source.empty()) return;
    const float k = scale;
    const auto t = static_cast<float>(top);

    // Columns map to the same source taps on every row: work them out once.
    std::vector<std::optional<Tap>> columns(rect.width());
    for (std::uint32_t c = rect.x0; c < rect.x1; ++c) {
        // Column centre in layer-relative units; columns outside 0..1 keep no tap and are never
        // drawn, and source_rect then narrows u to that part of the source.
        float u = ((static_cast<float>(c) + 0.5f) / k - layer.x) / layer.width;
        if (!(0.0f <= u && u <= 1.0f)) continue;
        if (image.source_rect) u = u * image.source_rect->width + image.source_rect->x;
        columns[c - rect.x0] = tap_for(u, source.width);
    }
    // Starts at full coverage, 4 of 4, so an image without a mask draws every in-range pixel; with
    // a mask the counts are refilled each row.
    std::vector<std::uint8_t> counts(rect.width(), 4);
    std::vector<float> crossings;
    for (std::uint32_t r = rect.y0; r < rect.y1; ++r) {
        const float row = t + static_cast<float>(r);
        float v = ((row + 0.5f) / k - layer.y) / layer.height;
        if (!(0.0f <= v && v <= 1.0f)) continue;
        if (image.source_rect) v = v * image.source_rect->height + image.source_rect->y;
        const Tap row_tap = tap_for(v, source.height);
        if (!image.mask.empty()) {
            // Sample rows sit a quarter and three quarters down the output row; polygon x maps to
            // x * layer.width * k + layer.x * k - rect.x0, a column of counts.
            polygon_row_coverage(counts, static_cast<float>(rect.x0), layer.width * k, layer.x * k,
                                 ((row + 0.25f) / k - layer.y) / layer.height,
                                 ((row + 0.75f) / k - layer.y) / layer.height, image.mask, crossings);
        }
        for (std::uint32_t c = rect.x0; c < rect.x1; ++c) {
            const std::optional<Tap>& column = columns[c - rect.x0];
            // A quarter per inside sample: 3 of 4 gives 0.75, then scaled by layer opacity.
            const float coverage = static_cast<float>(counts[c - rect.x0]) * 0.25f;
            if (!column || coverage <= 0.0f) continue;
            if (const auto colour = sample_taps(source, *column, row_tap)) {
                put(bitmap.pixel(c, r), *colour, coverage * layer.opacity);
            }
        }
    }
}

}  // namespace compositor
