/*
 * Times two editing operations on fixed synthetic input: filling a masked hole in a textured
 * image, and snapping a dragged rectangle against a grid of layer rectangles; all inputs are built
 * before each timed loop.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "compositor/rgba_bitmap.hpp"
#include "geometry/snap.hpp"
#include "healing/fill_masked_region.hpp"

namespace {

// A 1600 x 1600 image with texture in both directions and a 200 x 200 hole in the middle.
void content_aware_fill_of_a_hole(benchmark::State& state) {
    constexpr std::uint32_t side = 1'600;
    compositor::RgbaBitmap image = compositor::RgbaBitmap::zeroed(side, side);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(side) * side, 0);
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            // Red alternates 200 and 60 in 7-pixel columns, green climbs by one every 7 rows (at
            // most 228) and blue along diagonals (at most 246), so no channel wraps.
            image.set(x, y,
                      {static_cast<std::uint8_t>((x / 7) % 2 == 0 ? 200 : 60), static_cast<std::uint8_t>(y / 7),
                       static_cast<std::uint8_t>((x + y) / 13), 255});
            // Marks x and y in 700..899, a 200 x 200 hole of 40,000 pixels centred on (800, 800).
            if (x >= 700 && x < 900 && y >= 700 && y < 900) mask[static_cast<std::size_t>(y) * side + x] = 1;
        }
    }
    for (auto _ : state) {
        auto patch = healing::fill_masked_region(image, mask);
        benchmark::DoNotOptimize(patch);
    }
}
BENCHMARK(content_aware_fill_of_a_hole)->Unit(benchmark::kMillisecond);

// A rectangle dragged among 500 layers laid out in a grid on a tall chapter.
void snap_among_500_layers(benchmark::State& state) {
    std::vector<geometry::SnapTarget> targets;
    for (std::uint64_t i = 0; i < 500; ++i) {
        const auto column = static_cast<float>(i % 10);
        const auto row = static_cast<float>(i / 10);
        // Ten columns spaced 155 apart by fifty rows spaced 190 apart; width and height vary with
        // the column, and ids run from 1 to 500.
        targets.push_back({{40.0f + column * 155.0f, 60.0f + row * 190.0f, 120.0f + column, 150.0f - column}, i + 1});
    }
    const geometry::Rect canvas{0.0f, 0.0f, 1600.0f, 9600.0f};
    const geometry::SnapSettings settings;
    float shift = 0.0f;
    for (auto _ : state) {
        const geometry::Rect moved{500.0f + shift, 4000.0f + shift, 130.0f, 140.0f};
        auto result = geometry::snap_rect(moved, canvas, targets, 1.0f, settings);
        benchmark::DoNotOptimize(result);
        // Sweeps the rectangle diagonally from 0 to just over 50 in 0.37 steps, then restarts, so
        // consecutive iterations snap from different positions.
        shift = shift > 50.0f ? 0.0f : shift + 0.37f;
    }
}
BENCHMARK(snap_among_500_layers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
