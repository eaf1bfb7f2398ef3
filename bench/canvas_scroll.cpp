// What an author feels on a long, full chapter: the real frame update, run
// headless at 60 frames a second while the canvas scrolls from top to bottom
// and then stops. Chapters of 1600 x 30,000 and 1600 x 200,000 pixels hold 200
// distinct images (PNG and JPEG, 900 x 640 to 3000 x 2000) and 100 bubbles.
// Reported: the UI thread's time per frame (median, 99th percentile, worst),
// the time from the stop until every layer in view is drawn from a preview
// of the wanted size at full quality, and the texture memory held at most.
// Textures go to a backend without a graphics card that counts their bytes.
// Every frame over 8 ms is logged to stderr with what it did: its uploads and
// their bytes, the textures it deleted, its time off the processor, its waits
// (voluntary context switches: a lock or a condition), the times it was
// preempted, and the fresh memory it touched (minor page faults).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../tests/compositor/render_fixture.hpp"
#include "app/app_state.hpp"
#include "app/gfx/texture_backend.hpp"
#include "app/previews/preview_key.hpp"
#include "app/previews/preview_service.hpp"
#include "app/previews/request_previews.hpp"
#include "app/previews/take_replies.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "model/sample_story.hpp"
#include "headless_frame.hpp"
#include "panel_artwork.hpp"

namespace {

using namespace render_fixture;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t chapter_width = 1600;
constexpr std::uint32_t image_count = 200;
constexpr std::uint32_t bubble_count = 100;
constexpr auto frame_period = std::chrono::microseconds(16'667);
constexpr int scroll_frames = 600;  // ten seconds from top to bottom
constexpr int fling_frames = 60;    // one second from top to bottom
constexpr auto settle_limit = std::chrono::seconds(10);
constexpr double slow_frame_ms = 8.0;

struct ImageSize {
    std::uint32_t width;
    std::uint32_t height;
};
constexpr ImageSize image_sizes[] = {{900, 640}, {1600, 1100}, {2400, 1600}, {3000, 2000}};

// The same 200 pictures serve both chapters; encoding them takes a while.
const std::vector<story_file::ImageBytes>& pictures() {
    static const std::vector<story_file::ImageBytes> all = [] {
        std::vector<story_file::ImageBytes> encoded(image_count);
        std::vector<std::thread> workers;
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (std::uint32_t i = t; i < image_count; i += threads) {
                    const ImageSize size = image_sizes[i % 4];
                    const auto bitmap = bench_support::panel_artwork(size.width, size.height, i + 1, true);
                    auto bytes = i % 2 == 0 ? compositor::encode_png(bitmap, 1)
                                            : compositor::encode_jpeg(compositor::drop_alpha(bitmap), 90);
                    encoded[i] = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
                }
            });
        }
        for (std::thread& worker : workers) worker.join();
        return encoded;
    }();
    return all;
}

// A story of one chapter `height` pixels tall with the images down the page
// in two staggered columns and a bubble beside every second image.
model::Story full_chapter_story(std::uint32_t height) {
    model::Story story;
    std::vector<model::Layer> layers;
    const float step = static_cast<float>(height - 1200) / image_count;
    std::uint64_t next = 1000;
    for (std::uint32_t i = 0; i < image_count; ++i) {
        const ImageSize size = image_sizes[i % 4];
        model::Asset asset;
        asset.id = i + 1;
        asset.name = "Panel";
        asset.kind = model::AssetKind::Image;
        asset.width = size.width;
        asset.height = size.height;
        story.assets.push_back(asset);
        const float width = 900.0f;
        const float shown_height = width * static_cast<float>(size.height) / static_cast<float>(size.width);
        layers.push_back(image_layer(next++, asset.id, i % 2 == 0 ? 60.0f : 640.0f, i * step, width, shown_height));
    }
    const char* lines[] = {"Where did everyone go?", "Hold on, I hear something behind the wall!",
                           "It's only the wind. Or is it?", "Run!"};
    for (std::uint32_t i = 0; i < bubble_count; ++i) {
        model::Layer bubble = bubble_layer(next++, lines[i % 4], 200.0f + 30.0f * (i % 9), i * 2.0f * step + 90.0f,
                                           420.0f + 10.0f * (i % 5), 190.0f);
        text_of(bubble).style.shape = static_cast<model::BubbleShape>(i % 9);
        layers.push_back(std::move(bubble));
    }
    story.chapters.push_back(chapter(chapter_width, height, std::move(layers)));
    story.bubble_presets = model::sample_story().bubble_presets;
    story.next_id = next;
    return story;
}

// Texture bytes as a graphics card would hold them, with their peak, and
// the uploads and deletions so far.
struct TextureBytes {
    std::uint64_t held = 0;
    std::uint64_t peak = 0;
    std::uint64_t uploads = 0;
    std::uint64_t uploaded = 0;
    std::uint64_t deletions = 0;
};

class CountingGpu final : public app::gfx::TextureBackend {
public:
    explicit CountingGpu(std::shared_ptr<TextureBytes> bytes) : bytes_(std::move(bytes)) {}

    base::Result<std::uint32_t> create(const app::gfx::TextureUpload& upload) override {
        const std::uint64_t cost = upload.mipmaps ? app::previews::mip_chain_bytes(upload.width, upload.height)
                                                  : std::uint64_t{upload.width} * upload.height * 4;
        sizes_[next_] = cost;
        bytes_->held += cost;
        bytes_->peak = std::max(bytes_->peak, bytes_->held);
        ++bytes_->uploads;
        bytes_->uploaded += cost;
        return next_++;
    }
    void destroy(std::uint32_t id) override {
        const auto found = sizes_.find(id);
        if (found == sizes_.end()) return;
        bytes_->held -= found->second;
        ++bytes_->deletions;
        sizes_.erase(found);
    }
    std::uint32_t max_texture_size() const override { return 8192; }

private:
    std::shared_ptr<TextureBytes> bytes_;
    std::map<std::uint32_t, std::uint64_t> sizes_;
    std::uint32_t next_ = 1;
};

// Whether every layer in the canvas's view is drawn from its wanted preview:
// images at full quality and the size level their shown size asks for,
// bubbles at the view's scale.
bool view_is_sharp(app::AppState& state) {
    if (state.previews.quality != app::previews::PreviewQuality::Full) return false;
    const model::Chapter& chapter = state.story.chapters[state.active_chapter];
    const float zoom = state.canvas_view.zoom;
    const app::ScreenRect view = state.canvas_view_rect;
    const app::ScreenRect page = state.canvas_page_rect;
    const std::uint64_t generation = state.previews.preview_generation->load();
    const auto in_view = [&](float y, float height) {
        const float top = page.min_y + zoom * y;
        return top + zoom * height >= view.min_y && top <= view.max_y;
    };
    const auto drawn = [&](const app::previews::PreviewKey& key) {
        const auto entry = state.previews.cache.entries.find(key);
        return entry != state.previews.cache.entries.end() && entry->second.texture;
    };
    for (const model::Layer& layer : chapter.layers) {
        if (const auto* image = std::get_if<model::Image>(&layer.kind)) {
            if (!in_view(layer.y, layer.height)) continue;
            const float shown = zoom * std::max(layer.width, layer.height);
            const std::uint32_t level = app::previews::size_level(shown, app::previews::PreviewQuality::Full);
            const auto bytes = state.image_store.at(image->asset_id);
            if (!drawn(app::previews::image_key(generation, image->asset_id, bytes, {}, level))) return false;
        } else if (std::holds_alternative<model::Text>(layer.kind)) {
            const geometry::Rect bounds = compositor::lettering::bubble_bounds(layer);
            if (!in_view(bounds.y, bounds.height)) continue;
            const float scale = app::previews::text_preview_scale(bounds, zoom);
            if (!drawn(app::previews::text_key(generation, layer, scale))) return false;
        }
    }
    return true;
}

// What the calling thread has used so far, from the kernel's accounts.
struct ThreadUsage {
    double cpu_ms = 0.0;
    double system_ms = 0.0;
    long fresh_pages = 0;  // minor page faults
    long waits = 0;        // voluntary context switches
    long preemptions = 0;  // involuntary context switches

    static ThreadUsage now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return {static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6,
                static_cast<double>(usage.ru_stime.tv_sec) * 1e3 + static_cast<double>(usage.ru_stime.tv_usec) / 1e3,
                usage.ru_minflt, usage.ru_nvcsw, usage.ru_nivcsw};
    }
};

// One line on stderr for a frame over slow_frame_ms.
void log_slow_frame(const char* name, int frame, bool scrolling, double wall_ms, const ThreadUsage& before,
                    const ThreadUsage& after, const TextureBytes& textures_before, const TextureBytes& textures_after) {
    std::fprintf(stderr,
                 "slow frame %s #%d (%s): %.2f ms, %.2f ms on the processor (%.2f ms in the kernel), "
                 "%llu uploads of %.2f MiB, %llu textures deleted, %ld waits, %ld preemptions, %ld fresh pages\n",
                 name, frame, scrolling ? "scrolling" : "settling", wall_ms, after.cpu_ms - before.cpu_ms,
                 after.system_ms - before.system_ms,
                 static_cast<unsigned long long>(textures_after.uploads - textures_before.uploads),
                 static_cast<double>(textures_after.uploaded - textures_before.uploaded) / (1024.0 * 1024.0),
                 static_cast<unsigned long long>(textures_after.deletions - textures_before.deletions),
                 after.waits - before.waits, after.preemptions - before.preemptions,
                 after.fresh_pages - before.fresh_pages);
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Scrolls the chapter of `height` pixels at Fit (zoom 0) or at `zoom` from top
// to bottom in `frames` frames.
void BM_ScrollFullChapter(benchmark::State& bench, const char* name, std::uint32_t height, float zoom, int frames) {
    const auto& images = pictures();
    for (auto _ : bench) {
        bench_support::HeadlessFrame headless;
        auto texture_bytes = std::make_shared<TextureBytes>();
        app::AppState state;
        state.story = full_chapter_story(height);
        for (std::uint32_t i = 0; i < image_count; ++i) state.image_store[i + 1] = images[i];
        state.start_screen = false;
        state.textures =
            std::make_unique<app::gfx::TextureService>(std::make_unique<CountingGpu>(texture_bytes));
        app::previews::start_preview_worker(state.previews);
        state.canvas_view.fit = zoom <= 0.0f;
        if (zoom > 0.0f) state.canvas_view.zoom = zoom;
        std::optional<float> previous;
        for (int i = 0; i < 4; ++i) headless.frame(state, previous);  // windows settle

        std::vector<double> frame_ms;
        int slow_frames = 0;
        bool scrolling = true;
        auto next_frame = Clock::now();
        const auto run_frame = [&] {
            const TextureBytes textures_before = *texture_bytes;
            const ThreadUsage before = ThreadUsage::now();
            const auto took = headless.frame(state, previous);
            const ThreadUsage after = ThreadUsage::now();
            previous = std::chrono::duration<float>(took).count();
            const double ms = std::chrono::duration<double, std::milli>(took).count();
            if (ms > slow_frame_ms) {
                log_slow_frame(name, static_cast<int>(frame_ms.size()), scrolling, ms, before, after, textures_before,
                               *texture_bytes);
                ++slow_frames;
            }
            frame_ms.push_back(ms);
            next_frame += frame_period;
            std::this_thread::sleep_until(next_frame);
        };
        for (int frame = 0; frame <= frames; ++frame) {
            const float view_height = state.canvas_view_rect.height() / std::max(state.canvas_view.zoom, 1e-3f);
            const float bottom = std::max(static_cast<float>(height) - view_height, 0.0f);
            state.canvas_view.pending_top = bottom * static_cast<float>(frame) / static_cast<float>(frames);
            run_frame();
        }
        const auto stopped = Clock::now();
        scrolling = false;
        while (!view_is_sharp(state) && Clock::now() - stopped < settle_limit) run_frame();
        const double sharp_ms = std::chrono::duration<double, std::milli>(Clock::now() - stopped).count();

        bench.counters["frame_median_ms"] = percentile(frame_ms, 0.5);
        bench.counters["frame_p99_ms"] = percentile(frame_ms, 0.99);
        bench.counters["frame_worst_ms"] = percentile(frame_ms, 1.0);
        bench.counters["frames_over_8ms"] = slow_frames;
        bench.counters["sharp_after_stop_ms"] = sharp_ms;
        bench.counters["sharp"] = view_is_sharp(state) ? 1.0 : 0.0;
        bench.counters["texture_peak_MiB"] = static_cast<double>(texture_bytes->peak) / (1024.0 * 1024.0);
        state.shutdown(false);
    }
}

struct ScrollCase {
    const char* name;
    std::uint32_t height;
    float zoom;  // 0: Fit
    int frames;
};

constexpr ScrollCase scroll_cases[] = {
    {"h30000_fit", 30'000, 0.0f, scroll_frames},
    {"h30000_100pct", 30'000, 1.0f, scroll_frames},
    {"h200000_fit", 200'000, 0.0f, scroll_frames},
    {"h200000_100pct", 200'000, 1.0f, scroll_frames},
    // A fling: the whole 30,000 pixels in one second, then a sudden stop.
    {"h30000_fling_100pct", 30'000, 1.0f, fling_frames},
};

}  // namespace

int main(int argc, char** argv) {
    for (const ScrollCase& scroll : scroll_cases) {
        benchmark::RegisterBenchmark((std::string("BM_ScrollFullChapter/") + scroll.name).c_str(),
                                     [scroll](benchmark::State& bench) {
                                         BM_ScrollFullChapter(bench, scroll.name, scroll.height, scroll.zoom, scroll.frames);
                                     })
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
