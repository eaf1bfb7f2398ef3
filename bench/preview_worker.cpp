// The preview worker preparing every preview of a long chapter shown 800
// points wide (200 image layers, 100 bubbles): the time until all are ready
// (goal: under a second on 8 cores), and the UI thread's intake time per
// frame (goal: under 0.5 ms on average, no frame over 2 ms). Textures go to a
// backend without a GPU, so the intake figure is the application's own work,
// not the driver's upload.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../tests/compositor/render_fixture.hpp"
#include "panel_artwork.hpp"
#include "app/gfx/texture_service.hpp"
#include "app/previews/preview_service.hpp"
#include "app/previews/preview_state.hpp"
#include "app/previews/request_previews.hpp"
#include "app/previews/take_replies.hpp"
#include "platform/application_hooks.hpp"

namespace {

using namespace render_fixture;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t chapter_width = 1600;
constexpr float shown_width = 800.0f;
constexpr float zoom = shown_width / chapter_width;
constexpr std::uint32_t image_layers = 200;
constexpr std::uint32_t bubbles = 100;


compositor::RgbaBitmap artwork(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    return bench_support::panel_artwork(width, height, seed, true);
}

struct Scene {
    model::Chapter chapter;
    story_file::ImageStore images;
};

// Full-width panels of 900 x 640 pixel artwork down the page, drawn from
// `distinct` images, and a bubble beside every second panel.
Scene make_scene(std::uint32_t distinct) {
    Scene s;
    for (std::uint64_t id = 1; id <= distinct; ++id) {
        s.images[id] = png_of(artwork(900, 640, static_cast<std::uint32_t>(id)));
    }
    const char* lines[] = {"Where did everyone go?", "Hold on, I hear something behind the wall!",
                           "It's only the wind. Or is it?", "Run!"};
    std::vector<model::Layer> layers;
    std::uint64_t next = 1000;
    for (std::uint32_t i = 0; i < image_layers; ++i) {
        layers.push_back(image_layer(next++, 1 + i % distinct, 150.0f, i * 990.0f, 1300.0f, 924.0f));
    }
    for (std::uint32_t i = 0; i < bubbles; ++i) {
        model::Layer bubble = bubble_layer(next++, lines[i % 4], 160.0f + 20.0f * (i % 7), i * 1980.0f + 80.0f,
                                           420.0f + 10.0f * (i % 5), 190.0f);
        text_of(bubble).style.shape = static_cast<model::BubbleShape>(i % 9);
        text_of(bubble).style.tail.enabled = i % 3 == 0;
        layers.push_back(std::move(bubble));
    }
    s.chapter = chapter(chapter_width, image_layers * 990, std::move(layers));
    return s;
}

const Scene& scene(std::uint32_t distinct) {
    static const Scene each_own = make_scene(image_layers);
    static const Scene shared = make_scene(40);
    return distinct == image_layers ? each_own : shared;
}

// Textures without a graphics card: ids only.
class NoGpu final : public app::gfx::TextureBackend {
public:
    base::Result<std::uint32_t> create(const app::gfx::TextureUpload&) override { return next_++; }
    void destroy(std::uint32_t) override {}
    std::uint32_t max_texture_size() const override { return 8192; }

private:
    std::uint32_t next_ = 1;
};

// One frame's look-ups of the layers still waiting, as the layer painter makes
// them; marks the layers whose preview arrived and returns how many still
// wait. The cache holds at most 128 previews, fewer than the chapter has, so
// a preview counts once it has been ready: a view never shows the whole
// chapter at once.
std::size_t look_up_waiting(app::previews::PreviewState& previews, const platform::GuiContext& gui, const Scene& s,
                            std::vector<bool>& ready) {
    std::size_t missing = 0;
    for (std::size_t i = 0; i < s.chapter.layers.size(); ++i) {
        if (ready[i]) continue;
        const model::Layer& layer = s.chapter.layers[i];
        if (const auto* image = std::get_if<model::Image>(&layer.kind)) {
            const float shown = zoom * std::max(layer.width, layer.height);
            ready[i] = app::previews::image_preview_for_view(previews, gui, image->asset_id,
                                                             s.images.at(image->asset_id), shown)
                           .has_value();
        } else {
            ready[i] = app::previews::text_preview(previews, gui, layer, zoom).has_value();
        }
        if (!ready[i]) ++missing;
    }
    return missing;
}

void BM_AllPreviewsReady(benchmark::State& state) {
    const Scene& s = scene(static_cast<std::uint32_t>(state.range(0)));
    platform::GuiContext gui;
    gui.repaint = std::make_shared<platform::RepaintScheduler>([] { return Clock::now(); }, [] {});
    double intake_seconds = 0.0;
    double slowest_intake = 0.0;
    std::uint64_t intake_frames = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        app::previews::PreviewState previews;
        app::previews::start_preview_worker(previews);
        app::gfx::TextureService textures(std::make_unique<NoGpu>());
        std::vector<bool> ready(s.chapter.layers.size(), false);
        while (look_up_waiting(previews, gui, s, ready) > 0) {
            if (!previews.errors.empty()) {
                std::fprintf(stderr, "preview failed: %s\n", previews.errors.front().c_str());
                std::abort();
            }
            const std::size_t before = previews.cache.entries.size();
            const auto start = Clock::now();
            app::previews::take_replies(previews, textures);
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            ++frames;
            if (previews.cache.entries.size() != before) {
                intake_seconds += took;
                slowest_intake = std::max(slowest_intake, took);
                ++intake_frames;
            } else {
                // Nothing arrived: the window loop would sleep until the worker's repaint.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        textures.end_frame();
    }
    state.counters["intake_ms_per_frame"] = intake_frames ? 1000.0 * intake_seconds / intake_frames : 0.0;
    state.counters["slowest_intake_ms"] = 1000.0 * slowest_intake;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllPreviewsReady)
    ->Arg(image_layers)
    ->Arg(40)
    ->ArgName("distinct_images")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
