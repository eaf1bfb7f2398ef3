#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "compositor/resize_image.hpp"

// A separable triangle filter in fixed point. Previews shrink hundreds of
// large images on one worker, and a float resampler spends more time than the
// decoder; integer weights that sum exactly to one keep flat areas exact.
namespace compositor {
namespace {

constexpr int weight_bits = 14;
constexpr std::int32_t weight_one = 1 << weight_bits;

// The taps of one output pixel along an axis.
struct Taps {
    std::uint32_t first = 0;  // first source index
    std::vector<std::int32_t> weights;
};

// Output pixel o of `to` samples source positions around its centre
// (o + 0.5) * from / to - 0.5; when shrinking, the triangle widens to the
// output pixel's footprint. Indices beyond the edges clamp to the edge pixel.
std::vector<Taps> axis_taps(std::uint32_t from, std::uint32_t to) {
    const double scale = static_cast<double>(to) / from;
    const double support = scale < 1.0 ? 1.0 / scale : 1.0;
    std::vector<Taps> axis(to);
    for (std::uint32_t o = 0; o < to; ++o) {
        const double centre = (o + 0.5) / scale - 0.5;
        const auto low = static_cast<std::int64_t>(std::ceil(centre - support));
        const auto high = static_cast<std::int64_t>(std::floor(centre + support));
        std::vector<double> raw;
        double sum = 0.0;
        const auto clamped = [from](std::int64_t s) {
            return static_cast<std::uint32_t>(std::clamp<std::int64_t>(s, 0, from - 1));
        };
        const std::uint32_t first = clamped(low);
        raw.assign(clamped(high) - first + 1, 0.0);
        for (std::int64_t s = low; s <= high; ++s) {
            const double w = std::max(0.0, 1.0 - std::abs(static_cast<double>(s) - centre) / support);
            raw[clamped(s) - first] += w;
            sum += w;
        }
        Taps& taps = axis[o];
        taps.first = first;
        taps.weights.resize(raw.size());
        std::int32_t total = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            taps.weights[i] = static_cast<std::int32_t>(std::lround(raw[i] / sum * weight_one));
            total += taps.weights[i];
        }
        // The rounding remainder goes to the heaviest tap, so the weights sum to one exactly.
        *std::ranges::max_element(taps.weights) += weight_one - total;
    }
    return axis;
}

}  // namespace

RgbaBitmap resize_triangle_premultiplied(const RgbaBitmap& source, std::uint32_t width, std::uint32_t height) {
    RgbaBitmap result = RgbaBitmap::zeroed(width, height);
    if (source.empty() || width == 0 || height == 0) return result;
    const std::vector<Taps> columns = axis_taps(source.width, width);
    const std::vector<Taps> rows = axis_taps(source.height, height);

    // Across first: each channel keeps 8 more bits (value x 256) between the passes.
    std::vector<std::uint16_t> across(std::size_t{width} * source.height * 4);
    for (std::uint32_t y = 0; y < source.height; ++y) {
        const std::uint8_t* line = source.pixels.data() + std::size_t{y} * source.width * 4;
        std::uint16_t* out = across.data() + std::size_t{y} * width * 4;
        for (std::uint32_t x = 0; x < width; ++x) {
            const Taps& taps = columns[x];
            const std::uint8_t* p = line + std::size_t{taps.first} * 4;
            std::int32_t sum[4] = {0, 0, 0, 0};
            for (const std::int32_t w : taps.weights) {
                for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                p += 4;
            }
            for (int c = 0; c < 4; ++c) out[x * 4 + c] = static_cast<std::uint16_t>((sum[c] + 32) >> 6);
        }
    }

    const std::size_t stride = std::size_t{width} * 4;
    std::vector<std::int32_t> sum(stride);
    for (std::uint32_t y = 0; y < height; ++y) {
        const Taps& taps = rows[y];
        std::ranges::fill(sum, 0);
        const std::uint16_t* line = across.data() + std::size_t{taps.first} * stride;
        for (const std::int32_t w : taps.weights) {
            for (std::size_t i = 0; i < stride; ++i) sum[i] += w * line[i];
            line += stride;
        }
        std::uint8_t* out = result.pixels.data() + std::size_t{y} * stride;
        constexpr int shift = weight_bits + 8;
        for (std::size_t i = 0; i < stride; ++i) {
            out[i] = static_cast<std::uint8_t>(std::min<std::int32_t>((sum[i] + (1 << (shift - 1))) >> shift, 255));
        }
    }
    return result;
}

}  // namespace compositor
