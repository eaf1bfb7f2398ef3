/*
 * Blurs the painted pixels of a stroke along one direction. stroke_region supplies the rendered
 * surroundings and the mask, with a margin of the blur distance plus four pixels. Each masked
 * pixel averages evenly spaced samples on a line centred on it. Unmasked pixels stay transparent
 * in the returned patch.
 */
#include "healing/motion_blur.hpp"

#include <algorithm>
#include <cmath>

#include "base/saturating_cast.hpp"
#include "healing/stroke_region.hpp"

namespace healing {

namespace {

constexpr float degrees_to_radians = 0.017453292f;
constexpr float min_blur_samples = 4.0f;
constexpr float max_blur_samples = 32.0f;
// The region reaches this much beyond the blur distance.
constexpr float blur_margin_extra = 4.0f;

// Rounds to the nearest byte value and clamps anything outside 0..255.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)); }

// Rounds a sample coordinate and clamps it to the region's edge, so samples past the border repeat
// the nearest edge pixel.
std::uint32_t clamped_index(float value, std::uint32_t size) {
    const auto whole = base::saturating_cast<std::int64_t>(std::round(value));
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(whole, 0, static_cast<std::int64_t>(size) - 1));
}

}  // namespace

base::Result<HealPatch> motion_blur_stroke(const model::Chapter& chapter, const story_file::ImageStore& images,
                                           std::span<const model::Point> points, float brush_size, float distance,
                                           float angle) {
    // Rejected before any rendering; the distance must lie between min_blur_distance and
    // max_blur_distance.
    if (!std::isfinite(distance) || !std::isfinite(angle) || distance < min_blur_distance ||
        distance > max_blur_distance) {
        return base::fail("Invalid motion blur");
    }
    auto region = stroke_region(chapter, images, points, brush_size, distance + blur_margin_extra);
    if (!region) return std::unexpected(region.error());
    const compositor::RgbaBitmap& image = region->image;
    const float c = std::cos(angle * degrees_to_radians);
    const float s = std::sin(angle * degrees_to_radians);
    // At least 4 samples keeps samples - 1 non-zero in the division below. For example, distance
    // 10.2 gives ceil 11 samples, and distance 100 is capped at 32.
    const auto samples =
        static_cast<std::uint32_t>(std::clamp(std::ceil(distance), min_blur_samples, max_blur_samples));

    compositor::RgbaBitmap patch = compositor::RgbaBitmap::zeroed(image.width, image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            if (region->mask[static_cast<std::size_t>(y) * image.width + x] == 0) continue;
            float red = 0.0f;
            float green = 0.0f;
            float blue = 0.0f;
            float alpha = 0.0f;
            for (std::uint32_t j = 0; j < samples; ++j) {
                // The offsets run evenly from -distance/2 to +distance/2; with 4 samples and
                // distance 6, g is -3, -1, 1 and 3.
                const float g = (static_cast<float>(j) / static_cast<float>(samples - 1) - 0.5f) * distance;
                const model::Rgba sample = image.at(clamped_index(c * g + static_cast<float>(x), image.width),
                                                    clamped_index(s * g + static_cast<float>(y), image.height));
                // Colours are weighted by alpha so that transparent samples add no colour;
                // dividing by the summed weights below gives the alpha-weighted mean colour.
                const float a = static_cast<float>(sample.a) / 255.0f;
                red += static_cast<float>(sample.r) * a;
                green += static_cast<float>(sample.g) * a;
                blue += static_cast<float>(sample.b) * a;
                alpha += a;
            }
            // Where every sample is transparent the pixel stays zero. Alpha is the mean of the
            // sample alphas: two opaque samples out of four give 0.5, and 127.5 rounds to 128.
            if (alpha > 0.0f) {
                patch.set(x, y,
                          {channel(red / alpha), channel(green / alpha), channel(blue / alpha),
                           channel(alpha / static_cast<float>(samples) * 255.0f)});
            }
        }
    }
    return HealPatch{std::move(patch), region->x, region->y};
}

}  // namespace healing
