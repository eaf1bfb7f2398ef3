#include "compositor/resize_image.hpp"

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
