// Decoding and blending throughput, in megapixels per second: the two costs
// every render and import pays per pixel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "compositor/blend_pixel.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "../tests/support/pixel_noise.hpp"

namespace {

// One tall strip of 1600 x 9600 pixels is decoded per iteration; the composite benchmark uses a
// 1280-row band of the same width.
constexpr std::uint32_t strip_width = 1600;
constexpr std::uint32_t strip_height = 9600;
constexpr std::uint32_t band_height = 1280;

using test_support::mix;

// Drawn-looking content: smooth gradients, hard-edged blocks and fine grain,
// so the encoders cannot collapse it to nothing.
compositor::RgbaBitmap artwork(std::uint32_t width, std::uint32_t height, bool translucent) {
    auto bitmap = compositor::RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Per-pixel grain of 0..15 keyed to the linear pixel index, while `block` below stays
            // constant over 40 x 40 tiles.
            const std::uint32_t grain = mix(y * width + x) & 15u;
            const std::uint32_t block = mix((y / 40) * 97 + x / 40) & 63u;
            const auto p = bitmap.pixel(x, y);
            p[0] = static_cast<std::uint8_t>((x * 255 / width + grain) & 255u);
            // Can reach 255 + 63 = 318; the conversion to uint8 keeps it modulo 256.
            p[1] = static_cast<std::uint8_t>((y % 512) / 2 + block);
            p[2] = static_cast<std::uint8_t>(block * 3 + grain);
            // Translucent alpha runs from 0 to 252 in steps of 4, so the blend sees fully clear as
            // well as nearly opaque pixels.
            p[3] = translucent ? static_cast<std::uint8_t>(block * 4) : 255;
        }
    }
    return bitmap;
}


// `kIsIterationInvariantRate` multiplies the value by the iteration count and divides by elapsed
// time, so per-iteration megapixels become MP/s: a strip counts 15.36 MP per iteration.
void report_pixels(benchmark::State& state, std::uint64_t pixels_per_iteration) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pixels_per_iteration));
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(pixels_per_iteration) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void decode(benchmark::State& state, const std::vector<std::uint8_t>& encoded) {
    for (auto _ : state) {
        auto bitmap = compositor::decode_image(encoded);
        // A failed decode marks the run as skipped and leaves the loop at once, so no rates are
        // reported for it.
        if (!bitmap) {
            state.SkipWithError(bitmap.error().message().c_str());
            return;
        }
        benchmark::DoNotOptimize(bitmap->pixels.data());
    }
    state.counters["bytes"] = static_cast<double>(encoded.size());
    report_pixels(state, std::uint64_t{strip_width} * strip_height);
}

void BM_DecodePng(benchmark::State& state) {
    // Static, so the image is encoded once per process and encoding never enters the timed loop.
    static const auto png = compositor::encode_png(artwork(strip_width, strip_height, false));
    if (!png) return state.SkipWithError(png.error().message().c_str());
    decode(state, *png);
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state) {
    // Alpha is dropped before JPEG encoding at quality 90.
    static const auto jpeg =
        compositor::encode_jpeg(compositor::drop_alpha(artwork(strip_width, strip_height, false)), 90);
    if (!jpeg) return state.SkipWithError(jpeg.error().message().c_str());
    decode(state, *jpeg);
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

// A full-size translucent image layer at opacity 0.8 onto an opaque band, one
// blend per pixel as the band renderer does it.
void BM_CompositeLayerOntoBand(benchmark::State& state) {
    const auto layer = artwork(strip_width, band_height, true);
    const auto white = compositor::RgbaBitmap::filled(strip_width, band_height, {255, 255, 255, 255});
    for (auto _ : state) {
        // The copy of the white band is excluded from timing; without it every iteration would
        // blend onto the result of the previous one instead of fresh opaque pixels.
        state.PauseTiming();
        auto band = white;
        state.ResumeTiming();
        for (std::uint32_t y = 0; y < band_height; ++y) {
            for (std::uint32_t x = 0; x < strip_width; ++x) {
                // 1600 * 1280 = 2,048,000 blends per iteration.
                compositor::blend_pixel(band.pixel(x, y), layer.at(x, y), 0.8f);
            }
        }
        // Keeps the blended pixels observable so the loop cannot be discarded.
        benchmark::DoNotOptimize(band.pixels.data());
    }
    report_pixels(state, std::uint64_t{strip_width} * band_height);
}
BENCHMARK(BM_CompositeLayerOntoBand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
