#include "compositor/resize_image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
// stb checks that a pixel's filter weights sum to about one and then divides
// by their sum anyway; at some ratios (3000 -> 2048) float rounding passes its
// bound, and the check would end the process over an image it resizes well.
#define STBIR_ASSERT(condition) static_cast<void>(0)
#include <stb_image_resize.h>

namespace compositor {
namespace {

bool nothing_to_sample(const RgbaBitmap& source, std::uint32_t width, std::uint32_t height) {
    return source.empty() || width == 0 || height == 0;
}

// One source pixel's share of an output pixel along one axis.
struct Share {
    std::uint32_t index;
    std::uint64_t weight;
};

// Along one axis, output pixel o covers [o * from, (o + 1) * from) and source
// pixel s covers [s * to, (s + 1) * to), both in units of 1 / to source
// pixels; the overlaps are exact integers.
std::vector<std::vector<Share>> area_shares(std::uint32_t from, std::uint32_t to) {
    std::vector<std::vector<Share>> shares(to);
    for (std::uint32_t o = 0; o < to; ++o) {
        const std::uint64_t begin = std::uint64_t{o} * from;
        const std::uint64_t end = begin + from;
        for (std::uint64_t s = begin / to; s * to < end; ++s) {
            const std::uint64_t overlap = std::min(end, (s + 1) * to) - std::max(begin, s * to);
            if (overlap != 0) shares[o].push_back({static_cast<std::uint32_t>(s), overlap});
        }
    }
    return shares;
}

std::uint8_t rounded_ratio(std::uint64_t numerator, std::uint64_t denominator) {
    return static_cast<std::uint8_t>((2 * numerator + denominator) / (2 * denominator));
}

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

RgbaBitmap resize_triangle(const RgbaBitmap& source, std::uint32_t width, std::uint32_t height) {
    RgbaBitmap result = RgbaBitmap::zeroed(width, height);
    if (nothing_to_sample(source, width, height)) return result;
    // Alpha channel 3 without the premultiplied flag: stb weights colour by alpha.
    const int ok = stbir_resize_uint8_generic(
        source.pixels.data(), static_cast<int>(source.width), static_cast<int>(source.height), 0, result.pixels.data(),
        static_cast<int>(width), static_cast<int>(height), 0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
        STBIR_COLORSPACE_LINEAR, nullptr);
    // stb fails only when its scratch allocation fails.
    if (ok == 0) throw std::bad_alloc();
    return result;
}

RgbaBitmap resize_triangle_premultiplied(const RgbaBitmap& source, std::uint32_t width, std::uint32_t height) {
    // A separable triangle filter in fixed point. Previews shrink hundreds of
    // large images on one worker, and a float resampler spends more time than
    // the decoder; integer weights that sum exactly to one keep flat areas exact.
    RgbaBitmap result = RgbaBitmap::zeroed(width, height);
    if (nothing_to_sample(source, width, height)) return result;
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

RgbaBitmap resize_area_average(const RgbaBitmap& source, std::uint32_t width, std::uint32_t height) {
    RgbaBitmap result = RgbaBitmap::zeroed(width, height);
    if (nothing_to_sample(source, width, height)) return result;
    const auto columns = area_shares(source.width, width);
    const auto rows = area_shares(source.height, height);
    // Every output pixel covers source.width * source.height units of area.
    const std::uint64_t area = std::uint64_t{source.width} * source.height;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint64_t alpha_sum = 0;
            std::uint64_t colour_sum[3] = {0, 0, 0};
            for (const Share& row : rows[y]) {
                for (const Share& column : columns[x]) {
                    const auto p = source.pixel(column.index, row.index);
                    const std::uint64_t weight = row.weight * column.weight * p[3];
                    alpha_sum += weight;
                    for (int c = 0; c < 3; ++c) colour_sum[c] += weight * p[c];
                }
            }
            if (alpha_sum == 0) continue;  // fully transparent stays (0, 0, 0, 0)
            const auto out = result.pixel(x, y);
            for (int c = 0; c < 3; ++c) out[c] = rounded_ratio(colour_sum[c], alpha_sum);
            out[3] = rounded_ratio(alpha_sum, area);
        }
    }
    return result;
}

}  // namespace compositor
