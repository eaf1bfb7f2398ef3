/*
 * Generates streaks trailing behind a cut-out on an output grown by length on every side. Each
 * output pixel walks along the direction into the cut-out and keeps the colour of the edge pixel
 * with the highest faded alpha. An edge is a pixel that differs by at least the threshold from the
 * pixel edge_step back. A hash of the line parallel to the direction varies each streak's reach,
 * so the trails end raggedly.
 */
#include "healing/smear.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/saturating_cast.hpp"

namespace healing {

namespace {

constexpr float radians_per_degree = 0.017453292f;
constexpr std::uint32_t min_smear_samples = 4;
constexpr std::uint32_t max_smear_samples = 48;
// Multiplier of the per-line hash that varies each streak's length.
constexpr std::uint32_t streak_hash = 73244475u;
// Each streak is this share of the length at least; the rest varies per line.
constexpr float min_streak_share = 0.25f;
// Edges are found against the pixel this far back along the direction.
constexpr float edge_step = 2.0f;

std::int32_t round_to_int(float value) { return base::saturating_cast<std::int32_t>(std::round(value)); }

// Coordinates outside the cut-out read as a zero, fully transparent pixel, so they are skipped
// like any transparent source.
model::Rgba sample(const compositor::RgbaBitmap& image, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= image.width ||
        static_cast<std::uint32_t>(y) >= image.height) {
        return {};
    }
    return image.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
}

// The largest per-channel difference, from 0 to 255.
int largest_difference(model::Rgba a, model::Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

}  // namespace

base::Result<compositor::RgbaBitmap> generate_smear(const compositor::RgbaBitmap& cutout, std::uint32_t length,
                                                    float angle, std::uint8_t threshold) {
    if (length < 1 || length > max_smear_length || !std::isfinite(angle)) return base::fail("Invalid smear settings");
    const std::uint64_t width = static_cast<std::uint64_t>(cutout.width) + 2ull * length;
    const std::uint64_t height = static_cast<std::uint64_t>(cutout.height) + 2ull * length;
    // Width and height are computed in 64 bits so the grown size cannot wrap before these limits
    // are checked.
    if (width > max_smear_side || height > max_smear_side || width * height > max_smear_pixels) {
        return base::fail("Use a smaller cutout for smear generation");
    }
    const float c = std::cos(angle * radians_per_degree);
    const float s = std::sin(angle * radians_per_degree);
    // The cap bounds the reads per output pixel at 48 (plus one edge read each); a length of 2
    // still takes 4 samples.
    const std::uint32_t samples = std::clamp(length, min_smear_samples, max_smear_samples);
    const auto reach = static_cast<float>(length);

    compositor::RgbaBitmap out =
        compositor::RgbaBitmap::zeroed(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    for (std::uint32_t y = 0; y < out.height; ++y) {
        // p and q are the output pixel in cut-out coordinates, shifted back by length.
        const float q = static_cast<float>(y) - reach;
        for (std::uint32_t x = 0; x < out.width; ++x) {
            const float p = static_cast<float>(x) - reach;
            // Pixels on one line parallel to the direction share a streak length.
            const auto line = base::saturating_cast<std::int32_t>(std::floor(c * q - s * p));
            // A negative line wraps to a large unsigned value, and the multiply wraps modulo 2^32;
            // bits 21 to 28 then give a jitter of 0 to 255.
            const std::uint32_t jitter = ((static_cast<std::uint32_t>(line) * streak_hash) >> 21) & 255u;
            // The streak runs from a quarter of length (jitter 0) up to the full length (jitter
            // 255); length 40 gives 10 to 40.
            const float streak =
                reach * (min_streak_share + (1.0f - min_streak_share) * static_cast<float>(jitter) / 255.0f);
            model::Rgba best;
            for (std::uint32_t i = 1; i <= samples; ++i) {
                // t runs from streak/samples up to streak and never reaches 0, so a pixel never
                // samples its own position.
                const float t = static_cast<float>(i) / static_cast<float>(samples) * streak;
                const std::int32_t u = round_to_int(c * t + p);
                const std::int32_t v = round_to_int(s * t + q);
                const model::Rgba source = sample(cutout, u, v);
                if (source.a == 0) continue;
                const model::Rgba behind = sample(cutout, round_to_int(static_cast<float>(u) - edge_step * c),
                                                  round_to_int(static_cast<float>(v) - edge_step * s));
                if (largest_difference(source, behind) < threshold) continue;
                // The fade weakens with distance but stays above zero. For example, streak 3 at t
                // 3 gives sqrt(1 - 3/4) = 0.5, which halves the source alpha.
                const float fade = static_cast<float>(source.a) * std::sqrt(1.0f - t / (streak + 1.0f));
                const auto strength = static_cast<std::uint8_t>(std::clamp(fade, 0.0f, 255.0f));
                // best starts fully transparent, so zero strengths are never kept. On ties the
                // nearer sample wins because t grows with i.
                if (strength > best.a) best = {source.r, source.g, source.b, strength};
            }
            out.set(x, y, best);
        }
    }
    return out;
}

}  // namespace healing
