// Band rendering of a long chapter at export width: time per band and
// megapixels per second, next to a plain copy of the same bitmap (the memory
// bandwidth limit). Goal: the whole chapter in under a second on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/compositor/render_fixture.hpp"
#include "../tests/support/pixel_noise.hpp"
#include "panel_artwork.hpp"
#include "compositor/render_region.hpp"

namespace {

using namespace render_fixture;

// The chapter is 1600 x 9600; every panel, stroke and bubble position below is laid out to fall
// inside that page.
constexpr std::uint32_t chapter_width = 1600;
constexpr std::uint32_t chapter_height = 9600;
// The output is 800 wide, half the chapter width, so every band is scaled down; its height comes
// from compositor::output_height in out_height().
constexpr std::uint32_t output_width = 800;
// Bands step down by this many rows; the last band takes only what is left, through
// std::min(band_rows, height - top).
constexpr std::uint32_t band_rows = 1280;
constexpr std::uint64_t asset_count = 8;

using test_support::mix;

// Keeps the low 16 bits of mix(seed) and divides by 65535, so the result lies in [0, 1]: 0xFFFF
// gives 1.0 and 0 gives 0.0.
float unit(std::uint32_t seed) { return static_cast<float>(mix(seed) & 0xFFFFu) / 65535.0f; }

compositor::RgbaBitmap artwork(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    return bench_support::panel_artwork(width, height, seed, false);
}

struct Scene {
    model::Chapter chapter;
    story_file::ImageStore images;
};

// Built once on the first call and shared by every benchmark; each benchmark calls it before its
// timed loop, so building the scene is never timed.
const Scene& scene() {
    static const Scene built = [] {
        Scene s;
        for (std::uint64_t id = 1; id <= asset_count; ++id) {
            // Asset ids 1 to 8, each a 900 x 640 artwork stored as PNG bytes.
            s.images[id] = png_of(artwork(900, 640, static_cast<std::uint32_t>(id)));
        }
        std::vector<model::Layer> layers;
        // Layer ids start at 100 so they stay apart from the asset ids 1 to 8.
        std::uint64_t next = 100;
        // 40 panels down the page, two columns, some masked or cropped.
        for (std::uint32_t i = 0; i < 40; ++i) {
            const float x = (i % 2 == 0) ? 40.0f : 820.0f;
            // Rows are 470 apart but panels are 520 tall, so neighbouring rows overlap by 50. The
            // last row sits at 19 * 470 + 20 = 8950 and ends at 9470, inside the page.
            const float y = static_cast<float>(i / 2) * 470.0f + 20.0f;
            model::Layer panel = image_layer(next++, 1 + i % asset_count, x, y, 740.0f, 520.0f);
            auto& image = std::get<model::Image>(panel.kind);
            // Indices 1, 5, 9 and so on (10 panels) get a four-point mask; panels 17 and 37 are
            // also cropped on the next line.
            if (i % 4 == 1) image.mask = {{0.05f, 0.0f}, {1.0f, 0.1f}, {0.9f, 1.0f}, {0.0f, 0.85f}};
            // Indices 2, 7, 12 and so on (8 panels) draw only part of their source image.
            if (i % 5 == 2) image.source_rect = model::SourceRect{0.1f, 0.2f, 0.7f, 0.6f};
            layers.push_back(panel);
        }
        // 20 strokes of 60 points each.
        for (std::uint32_t i = 0; i < 20; ++i) {
            std::vector<model::Point> points;
            for (std::uint32_t k = 0; k < 60; ++k) {
                points.push_back({static_cast<float>(k) * 12.0f, 80.0f * unit(i * 1000 + k)});
            }
            // Stroke tops step 470 down from 300, the last at 9230; x starts between 200 and 230.
            layers.push_back(stroke_layer(next++, 200.0f + 30.0f * unit(i), static_cast<float>(i) * 470.0f + 300.0f,
                                          std::move(points), {20, 20, 30, 255}, 4.0f));
        }
        // 40 bubbles, a few of them joined in pairs.
        const char* lines[] = {"Where did everyone go?", "Hold on, I hear something behind the wall!",
                               "It's only the wind. Or is it?", "Run!"};
        for (std::uint32_t i = 0; i < 40; ++i) {
            // x lies between 100 and 1000; y steps 235 down from 60, the last at 39 * 235 + 60 =
            // 9225.
            const float x = 100.0f + 900.0f * unit(i * 7 + 1);
            const float y = static_cast<float>(i) * 235.0f + 60.0f;
            model::Layer bubble = bubble_layer(next++, lines[i % 4], x, y, 360.0f, 170.0f);
            auto& style = text_of(bubble).style;
            style.shape = static_cast<model::BubbleShape>(i % 9);
            style.tail.enabled = i % 3 == 0;
            // Bubbles 0 and 1 share cluster 500, bubbles 8 and 9 share 501, and so on: five joined
            // pairs.
            if (i % 8 < 2) style.cluster_id = 500 + i / 8;
            layers.push_back(bubble);
        }
        s.chapter = chapter(chapter_width, chapter_height, std::move(layers));
        return s;
    }();
    return built;
}

std::uint32_t out_height() { return compositor::output_height(scene().chapter, output_width).value(); }

// Aborts so that a failed render can never report a time.
void fail(const base::Error& error) {
    std::fprintf(stderr, "band render failed: %s\n", error.message().c_str());
    std::abort();
}

// The whole chapter band by band through one cache, decoding included.
void BM_WholeChapter(benchmark::State& state) {
    const Scene& s = scene();
    const std::uint32_t height = out_height();
    for (auto _ : state) {
        // A fresh cache in each iteration means every iteration decodes the images again.
        compositor::RenderCache cache;
        for (std::uint32_t top = 0; top < height; top += band_rows) {
            auto band = compositor::render_region(s.chapter, s.images, top, std::min(band_rows, height - top),
                                                  output_width, cache);
            if (!band) fail(band.error());
            benchmark::DoNotOptimize(band->pixels.data());
        }
    }
    // The rate flag multiplies this per-iteration pixel count by the iterations and divides by the
    // time, giving megapixels per second.
    state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(output_width) * height / 1e6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeChapter)->Unit(benchmark::kMillisecond);

// One band with every image already decoded, as the later bands of an export.
void BM_WarmBand(benchmark::State& state) {
    const Scene& s = scene();
    // top comes from the registered arguments 0, 1280, 2560 and 3840.
    const auto top = static_cast<std::uint32_t>(state.range(0));
    const std::uint32_t rows = std::min(band_rows, out_height() - top);
    compositor::RenderCache cache;
    // Renders every band once, untimed, so the timed loop finds every image already decoded in the
    // cache.
    for (std::uint32_t t = 0; t < out_height(); t += band_rows) {
        if (!compositor::render_region(s.chapter, s.images, t, std::min(band_rows, out_height() - t), output_width,
                                       cache)) {
            std::abort();
        }
    }
    for (auto _ : state) {
        auto band = compositor::render_region(s.chapter, s.images, top, rows, output_width, cache);
        if (!band) fail(band.error());
        benchmark::DoNotOptimize(band->pixels.data());
    }
    state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(output_width) * rows / 1e6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WarmBand)->Arg(0)->Arg(1280)->Arg(2560)->Arg(3840)->Unit(benchmark::kMillisecond);

// The physical limit: copying a band-sized bitmap.
void BM_MemcpyBand(benchmark::State& state) {
    // RGBA at 4 bytes a pixel: 800 * 1280 * 4 = 4,096,000 bytes, the size of one full band.
    const std::size_t bytes = std::size_t{output_width} * band_rows * 4;
    std::vector<std::uint8_t> from(bytes, 200);
    std::vector<std::uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the copied memory count as observed, so the copy cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(output_width) * band_rows / 1e6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MemcpyBand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
