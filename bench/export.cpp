// Chapter export speed, next to ImageMagick doing the same job.
//
// Case A: a chapter that is one flattened 1600 x 9600 page (a PNG with drawn
// detail) exported for WEBTOON as JPEG quality 90 and as PNG; ImageMagick
// does the same work: it reads the same PNG, samples it bilinearly to 800
// wide (-interpolate bilinear -interpolative-resize, as the export samples),
// cuts 1280-row slices and writes them the same way (JPEG with 4:2:0 chroma,
// as the export writes them). Goals: Inkvale / ImageMagick <= 0.25 for JPEG
// and <= 0.15 for PNG, with the PNG slices at most 3% larger than libpng makes
// them in one zlib stream on one thread. ImageMagick runs with this program's
// processor affinity: hold both to the same cores with taskset (for example
// `taskset -c 6,7` for two cores).
// Case B: a 1600 x 9600 chapter of 40 image layers, 40 bubbles and 20 strokes
// exported for WEBTOON as JPEG: milliseconds per output megapixel and the share
// of the export spent encoding.
// Case C: a 2000 x 32,000 chapter (one 1000 x 16,000 PNG page drawn twice its
// size) exported at its own width as JPEG: 16 slices of 4,000,000 pixels, each
// drawn faster than it is encoded, so
// the slices rendered but not yet written reach both bounds at once (8 of
// them, 32,000,000 pixels). Its figure is the peak resident memory the export
// adds: the kernel's high-water mark (VmHWM, reset through clear_refs before
// each export) less the resident size before it.
//
// Every figure comes from this one run; the summary is printed at the end.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../tests/compositor/libpng_reference.hpp"
#include "../tests/compositor/render_fixture.hpp"
#include "../tests/support/pixel_noise.hpp"
#include "bubbles/builtin_presets.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/render_region.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "exporter/export_chapter.hpp"
#include "exporter/plan_export.hpp"
#include "exporter/write_slice.hpp"
#include "model/layer.hpp"
#include "model/story.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t page_width = 1600;
constexpr std::uint32_t page_height = 9600;
constexpr const char* imagemagick = "/usr/bin/convert-im6.q16";

using test_support::mix;

// Drawn-looking content: panels with gradients, hatching, dark outlines and
// fine grain, so neither encoder can collapse it.
compositor::RgbaBitmap artwork(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    auto bitmap = compositor::RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t grain = mix(seed * 0x9e3779b9u + y * width + x) & 15u;
            const std::uint32_t cell = mix(seed + (y / 90) * 131 + x / 110);
            const bool outline = (y % 90) < 3 || (x % 110) < 3;
            const bool hatch = ((x + y) % 9) < 2 && (cell & 1u) != 0;
            const auto p = bitmap.pixel(x, y);
            if (outline) {
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(20 + grain);
            } else {
                const std::uint32_t shade = hatch ? 60 : 0;
                p[0] = static_cast<std::uint8_t>(((cell & 255u) * (x % 110) / 110 + grain + 40 - shade / 2) & 255u);
                p[1] = static_cast<std::uint8_t>((((cell >> 8) & 127u) + (y % 90) + grain) & 255u);
                p[2] = static_cast<std::uint8_t>((((cell >> 16) & 255u) / 2 + 100 + grain - shade / 3) & 255u);
            }
            p[3] = 255;
        }
    }
    return bitmap;
}

using render_fixture::image_layer;
using render_fixture::png_of;

// The work folder of this run, removed at exit.
struct WorkFolder {
    fs::path path = fs::temp_directory_path() / ("inkvale-bench-export-" + std::to_string(::getpid()));
    WorkFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

WorkFolder& work() {
    static WorkFolder folder;
    return folder;
}

struct CaseA {
    story_file::ImageStore images;
    model::Chapter chapter;
    fs::path png_path;
};

const CaseA& case_a() {
    static const CaseA data = [] {
        CaseA c;
        c.images[1] = png_of(artwork(page_width, page_height, 1));
        c.chapter.id = 1;
        c.chapter.name = "Flattened page";
        c.chapter.width = page_width;
        c.chapter.height = page_height;
        c.chapter.layers.push_back(image_layer(1, 1, 0.0f, 0.0f, page_width, page_height));
        c.png_path = work().path / "page.png";
        std::ofstream(c.png_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.images[1]->data()),
                   static_cast<std::streamsize>(c.images[1]->size()));
        return c;
    }();
    return data;
}

struct CaseC {
    story_file::ImageStore images;
    model::Chapter chapter;
};

const CaseC& case_c() {
    static const CaseC data = [] {
        CaseC c;
        c.images[1] = png_of(artwork(1000, 16000, 3));
        c.chapter.id = 3;
        c.chapter.name = "Long chapter";
        c.chapter.width = 2000;
        c.chapter.height = 32000;
        c.chapter.layers.push_back(image_layer(1, 1, 0.0f, 0.0f, 2000.0f, 32000.0f));
        return c;
    }();
    return data;
}

struct CaseB {
    story_file::ImageStore images;
    model::Chapter chapter;
};

const CaseB& case_b() {
    static const CaseB data = [] {
        CaseB c;
        c.chapter.id = 2;
        c.chapter.name = "Busy chapter";
        c.chapter.width = page_width;
        c.chapter.height = page_height;
        std::uint64_t id = 1;
        // Two panels a row, twenty rows, each a 1000 x 750 artwork of its own.
        for (std::uint32_t i = 0; i < 40; ++i) {
            c.images[100 + i] = png_of(artwork(1000, 750, 10 + i));
            const float x = (i % 2 == 0) ? 40.0f : 820.0f;
            const float y = 20.0f + static_cast<float>(i / 2) * 478.0f;
            c.chapter.layers.push_back(image_layer(id++, 100 + i, x, y, 740.0f, 460.0f));
        }
        for (std::uint32_t i = 0; i < 20; ++i) {
            model::Layer layer;
            layer.id = id++;
            layer.name = "Stroke";
            layer.x = 100.0f + static_cast<float>(i % 4) * 350.0f;
            layer.y = 200.0f + static_cast<float>(i) * 470.0f;
            std::vector<model::Point> points;
            for (int p = 0; p < 40; ++p) {
                points.push_back({static_cast<float>(p) * 8.0f, 60.0f * static_cast<float>((p * 7) % 11) / 11.0f});
            }
            layer.kind = model::Stroke{std::move(points), {20, 20, 30, 255}, 6.0f};
            c.chapter.layers.push_back(std::move(layer));
        }
        const char* lines[] = {"Wait! Where are you going with that lantern?",
                               "The harbour lights went out an hour ago. Nobody saw the ship come in.",
                               "We leave at dawn.", "Listen... do you hear the bells?"};
        for (std::uint32_t i = 0; i < 40; ++i) {
            const model::BubblePreset preset = bubbles::builtin_preset(1, i % 3, page_width);
            model::Text text;
            text.text = lines[i % 4];
            text.size = preset.size;
            text.bubble = true;
            text.style = preset.style;
            model::Layer layer;
            layer.id = id++;
            layer.name = "Bubble";
            layer.x = (i % 2 == 0) ? 120.0f : 900.0f;
            layer.y = 60.0f + static_cast<float>(i / 2) * 478.0f;
            layer.width = 520.0f;
            layer.height = 220.0f;
            layer.kind = std::move(text);
            c.chapter.layers.push_back(std::move(layer));
        }
        return c;
    }();
    return data;
}

const exporter::ExportSettings webtoon_jpeg{exporter::ExportFormat::Jpeg, exporter::ExportProfile::Webtoon, 90};
const exporter::ExportSettings webtoon_png{exporter::ExportFormat::Png, exporter::ExportProfile::Webtoon, 90};
const exporter::ExportSettings original_jpeg{exporter::ExportFormat::Jpeg, exporter::ExportProfile::OriginalWidth, 90};

// A destination that does not exist yet, as the export job hands over.
fs::path fresh_destination() {
    static int counter = 0;
    return work().path / ("out-" + std::to_string(counter++));
}

// Processor time of every thread of this process, in milliseconds.
double process_cpu_ms() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A kibibyte figure of this process from /proc/self/status ("VmHWM", "VmRSS").
double status_mib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    }
    return 0.0;
}

// Sets the high-water mark of resident memory back to the present size.
void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Besides the wall time: the processor time of the whole export over all its
// threads ("cpu_ms") and how many cores that kept busy on average ("cores").
void run_export(benchmark::State& state, const model::Chapter& chapter, const story_file::ImageStore& images,
                const exporter::ExportSettings& settings) {
    std::uint64_t bytes = 0;
    std::size_t files = 0;
    double cpu_ms = 0.0;
    double wall_ms = 0.0;
    double peak_mib = 0.0;
    for (auto _ : state) {
        const fs::path destination = fresh_destination();
        state.PauseTiming();
        reset_peak_memory();
        const double resident_before = status_mib("VmRSS");
        state.ResumeTiming();
        const double cpu_start = process_cpu_ms();
        const auto wall_start = std::chrono::steady_clock::now();
        auto reply = exporter::export_chapter(chapter, images, destination, settings);
        wall_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
        cpu_ms += process_cpu_ms() - cpu_start;
        if (!reply) {
            state.SkipWithError(reply.error().message().c_str());
            return;
        }
        bytes = reply->total_bytes;
        files = reply->files.size();
        state.PauseTiming();
        peak_mib = std::max(peak_mib, status_mib("VmHWM") - resident_before);
        fs::remove_all(destination);
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["cpu_ms"] = cpu_ms / static_cast<double>(state.iterations());
    state.counters["cores"] = wall_ms > 0 ? cpu_ms / wall_ms : 0.0;
    state.counters["peak_MiB"] = peak_mib;
}

void run_imagemagick(benchmark::State& state, const char* extension, const char* options) {
    const fs::path& source = case_a().png_path;
    for (auto _ : state) {
        const fs::path destination = fresh_destination();
        fs::create_directories(destination);
        const std::string command = std::string(imagemagick) + " '" + source.string() +
                                    "' -interpolate bilinear -interpolative-resize 800x -crop 800x1280 +repage " +
                                    options + " '" + (destination / "slice-%05d.").string() + extension + "'";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ImageMagick failed");
            return;
        }
        state.PauseTiming();
        state.counters["files"] = static_cast<double>(std::distance(fs::directory_iterator(destination), {}));
        fs::remove_all(destination);
        state.ResumeTiming();
    }
}

void BM_CaseA_Inkvale_Jpeg(benchmark::State& state) {
    run_export(state, case_a().chapter, case_a().images, webtoon_jpeg);
}
void BM_CaseA_ImageMagick_Jpeg(benchmark::State& state) {
    run_imagemagick(state, "jpg", "-sampling-factor 2x2 -quality 90");
}
void BM_CaseA_Inkvale_Png(benchmark::State& state) {
    run_export(state, case_a().chapter, case_a().images, webtoon_png);
}
void BM_CaseA_ImageMagick_Png(benchmark::State& state) { run_imagemagick(state, "png", ""); }
void BM_CaseB_Inkvale_Jpeg(benchmark::State& state) {
    run_export(state, case_b().chapter, case_b().images, webtoon_jpeg);
}
void BM_CaseC_Inkvale_Jpeg(benchmark::State& state) {
    run_export(state, case_c().chapter, case_c().images, original_jpeg);
}

// The export's slices of a chapter, rendered as the export renders them.
std::vector<compositor::RgbaBitmap> rendered_slices(const model::Chapter& chapter, const story_file::ImageStore& images,
                                                    const exporter::ExportSettings& settings) {
    const auto plan = exporter::plan_export(settings, chapter);
    std::vector<compositor::RgbaBitmap> slices;
    compositor::RenderCache cache;
    for (std::uint32_t k = 0; k < plan->slice_count; ++k) {
        const std::uint32_t top = k * plan->slice_height;
        slices.push_back(*compositor::render_region(
            chapter, images, top, std::min(plan->slice_height, plan->output_height - top), plan->output_width, cache));
    }
    return slices;
}

// The encoding part of case B alone: the same slices, rendered beforehand.
void BM_CaseB_EncodeOnly_Jpeg(benchmark::State& state) {
    const auto slices = rendered_slices(case_b().chapter, case_b().images, webtoon_jpeg);
    for (auto _ : state) {
        for (const auto& slice : slices) benchmark::DoNotOptimize(exporter::encode_slice(slice, webtoon_jpeg));
    }
}

// Case A's PNG slices: bytes as exported, and as libpng writes them in one stream.
struct PngSizes {
    std::uint64_t ours = 0;
    std::uint64_t libpng = 0;
};

PngSizes case_a_png_sizes() {
    PngSizes sizes;
    for (const auto& slice : rendered_slices(case_a().chapter, case_a().images, webtoon_png)) {
        sizes.ours += exporter::encode_slice(slice, webtoon_png).value().size();
        sizes.libpng += libpng_reference::encode(slice).size();
    }
    return sizes;
}

BENCHMARK(BM_CaseA_Inkvale_Jpeg)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(BM_CaseA_ImageMagick_Jpeg)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(BM_CaseA_Inkvale_Png)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_CaseA_ImageMagick_Png)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_CaseB_Inkvale_Jpeg)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(BM_CaseB_EncodeOnly_Jpeg)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_CaseC_Inkvale_Jpeg)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// Keeps each benchmark's wall time per iteration for the summary.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> milliseconds;
    std::map<std::string, benchmark::UserCounters> counters;

    // Plain text: the output usually ends up in a log.
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();  // already in the run's unit (ms)
                counters[run.benchmark_name()] = run.counters;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

template <typename Value>
Value find(const std::map<std::string, Value>& values, const std::string& prefix) {
    for (const auto& [name, value] : values) {
        if (name.rfind(prefix, 0) == 0) return value;
    }
    return Value{};
}

double counter(const CollectingReporter& reporter, const std::string& prefix, const std::string& name) {
    const auto counters = find(reporter.counters, prefix);
    const auto found = counters.find(name);
    return found == counters.end() ? 0.0 : found->second.value;
}

// Processors this program (and so ImageMagick) may run on.
int usable_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return ::sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

double load_average() {
    double load = 0.0;
    return ::getloadavg(&load, 1) == 1 ? load : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const double load_at_start = load_average();
    // Build the inputs before anything is timed.
    case_a();
    case_b();
    case_c();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.milliseconds;
    const double a_jpeg = find(t, "BM_CaseA_Inkvale_Jpeg");
    const double im_jpeg = find(t, "BM_CaseA_ImageMagick_Jpeg");
    const double a_png = find(t, "BM_CaseA_Inkvale_Png");
    const double im_png = find(t, "BM_CaseA_ImageMagick_Png");
    const double b_export = find(t, "BM_CaseB_Inkvale_Jpeg");
    const double b_encode = find(t, "BM_CaseB_EncodeOnly_Jpeg");
    const double output_megapixels = 800.0 * 4800.0 / 1e6;
    std::printf("\nSummary (wall time per export) on %d processors, 1-minute load %.2f at the start\n",
                usable_processors(), load_at_start);
    std::printf(
        "ImageMagick: %s -interpolate bilinear -interpolative-resize 800x -crop 800x1280 +repage,\n"
        "  JPEG with -sampling-factor 2x2 -quality 90 (4:2:0 as exported), PNG with its defaults\n",
        imagemagick);
    if (a_jpeg > 0 && im_jpeg > 0) {
        std::printf(
            "Case A JPEG q90: Inkvale %.1f ms (%.1f cores busy), ImageMagick %.1f ms, ratio %.2f (goal <= 0.25)\n",
            a_jpeg, counter(reporter, "BM_CaseA_Inkvale_Jpeg", "cores"), im_jpeg, a_jpeg / im_jpeg);
    }
    if (a_png > 0 && im_png > 0) {
        std::printf(
            "Case A PNG:      Inkvale %.1f ms (%.1f cores busy), ImageMagick %.1f ms, ratio %.2f (goal <= 0.15)\n",
            a_png, counter(reporter, "BM_CaseA_Inkvale_Png", "cores"), im_png, a_png / im_png);
    }
    if (a_jpeg > 0 && im_jpeg > 0 && a_png > 0 && im_png > 0) {
        std::printf("Case A ratios:   JPEG %.2f, PNG %.2f\n", a_jpeg / im_jpeg, a_png / im_png);
    }
    const PngSizes sizes = case_a_png_sizes();
    std::printf(
        "Case A PNG size: %llu bytes, libpng in one stream %llu bytes, %+.2f%% (goal <= +3%%)\n",
        static_cast<unsigned long long>(sizes.ours), static_cast<unsigned long long>(sizes.libpng),
        sizes.libpng > 0 ? 100.0 * (static_cast<double>(sizes.ours) / static_cast<double>(sizes.libpng) - 1.0) : 0.0);
    if (b_export > 0) {
        std::printf("Case B JPEG q90: %.1f ms, %.2f ms per output megapixel, encoding %.0f%% of the time\n", b_export,
                    b_export / output_megapixels, b_encode > 0 ? 100.0 * b_encode / b_export : 0.0);
    }
    if (const double c_export = find(t, "BM_CaseC_Inkvale_Jpeg"); c_export > 0) {
        std::printf(
            "Case C JPEG q90, 16 slices of 2000 x 2000 (8 in flight hold 32,000,000 pixels): %.1f ms, "
            "peak resident memory added %.0f MiB (VmHWM less VmRSS before)\n",
            c_export, counter(reporter, "BM_CaseC_Inkvale_Jpeg", "peak_MiB"));
    }
    return 0;
}
