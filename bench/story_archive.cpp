// Saving and opening a story with about 200 MB of image bytes in 100 assets,
// next to the physical limits on the same disk: a plain write of the same
// bytes to a file followed by fsync, and a plain read of the saved archive.
// The folder is $TMPDIR (or /tmp); point TMPDIR at the disk to measure.
#include "story_file/story_archive.hpp"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/ids.hpp"
#include "model/new_story.hpp"

namespace {

// Every asset points at the one encoded PNG, so the payload is `asset_count` times that PNG's size
// while memory holds a single copy.
constexpr int asset_count = 100;
// Noise does not compress, so a 708 x 708 PNG holds about 2 MB.
constexpr std::uint32_t image_side = 708;

// Prints the message and a newline, then aborts, so a failed setup or I/O step ends the run
// instead of timing a broken path.
[[noreturn]] void die(const char* message) {
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

// Overwrites every channel of the opaque black fill, alpha included, with one xorshift32 output
// byte each: 708 x 708 x 4 = 2,005,056 raw bytes. If encoding fails, the process aborts.
std::vector<std::uint8_t> noise_png() {
    auto bitmap = compositor::RgbaBitmap::filled(image_side, image_side, {0, 0, 0, 255});
    std::uint32_t state = 0x9e3779b9u;  // xorshift32: fixed seed, same bytes every run
    for (std::uint8_t& byte : bitmap.pixels) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    auto png = compositor::encode_png(bitmap);
    if (!png) die("could not encode the benchmark image");
    return std::move(*png);
}

// Holds a story with `asset_count` asset records and a map from each record's id to the same
// shared PNG. `image_bytes` adds that PNG's size once per asset.
struct Fixture {
    model::Story story = model::new_story("Benchmark", 1600, 9600);
    story_file::ImageStore images;
    story_file::ImageBytes png;
    std::uint64_t image_bytes = 0;
    // Created by the constructor and removed with all its files by the destructor.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "inkvale_bench_story_archive";

    Fixture() : png(std::make_shared<const std::vector<std::uint8_t>>(noise_png())) {
        for (int i = 0; i < asset_count; ++i) {
            model::Asset asset;
            asset.id = *model::allocate_id(story);
            asset.name = "Noise " + std::to_string(i);
            asset.width = image_side;
            asset.height = image_side;
            story.assets.push_back(asset);
            images[asset.id] = png;
            image_bytes += png->size();
        }
        std::filesystem::create_directories(folder);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

// The function-local static builds the fixture on the first call. Each benchmark calls this before
// its loop, so setup is never timed, and the fixture is destroyed at process exit.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The bytes processed are the iterations times the payload, for example 20 iterations of about 200
// MB is about 4 GB, from which the library derives a rate. "MB" shows the payload of one
// iteration.
void report(benchmark::State& state, std::uint64_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// Writes the PNG `asset_count` times back to back into a truncated file, looping on short writes.
// This gives the cost of putting the same payload on disk with no archive format around it.
void BM_PlainWriteAndFsync(benchmark::State& state) {
    Fixture& f = fixture();
    const std::filesystem::path path = f.folder / "plain.bin";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) die("could not create the plain copy");
        for (int i = 0; i < asset_count; ++i) {
            const std::uint8_t* data = f.png->data();
            for (std::size_t done = 0; done < f.png->size();) {
                const ssize_t wrote = ::write(fd, data + done, f.png->size() - done);
                if (wrote <= 0) die("could not write the plain copy");
                done += static_cast<std::size_t>(wrote);
            }
        }
        // The flush is inside the timed loop, so the device's write-back time counts.
        if (::fsync(fd) != 0) die("could not flush the plain copy");
        ::close(fd);
    }
    report(state, f.image_bytes);
}

void BM_SaveStory(benchmark::State& state) {
    Fixture& f = fixture();
    const std::filesystem::path path = f.folder / "story.inkv";
    for (auto _ : state) {
        // Each iteration rewrites the same archive path, and any error message from the writer
        // ends the run.
        if (auto saved = story_file::write_story_archive(path, f.story, f.images); !saved) {
            die(saved.error().message().c_str());
        }
    }
    report(state, f.image_bytes);
}

void BM_PlainRead(benchmark::State& state) {
    Fixture& f = fixture();
    const std::filesystem::path path = f.folder / "read.inkv";
    // The archive is written once, before timing, under its own name.
    if (auto saved = story_file::write_story_archive(path, f.story, f.images); !saved)
        die(saved.error().message().c_str());
    // The archive's size, not `image_bytes`, sets how much is read. `report` still uses
    // `image_bytes`, so all four rates share one payload.
    const std::uint64_t size = std::filesystem::file_size(path);
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        // Zeroing the buffer every iteration is part of the timed work.
        buffer.assign(size, 0);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) die("could not open the plain copy");
        for (std::size_t done = 0; done < size;) {
            const ssize_t got = ::read(fd, buffer.data() + done, size - done);
            if (got <= 0) die("could not read the plain copy");
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        // Keeps the filled buffer observable so the reads are not optimised away.
        benchmark::DoNotOptimize(buffer.data());
    }
    report(state, f.image_bytes);
}

void BM_OpenStory(benchmark::State& state) {
    Fixture& f = fixture();
    const std::filesystem::path path = f.folder / "open.inkv";
    // Writes its own archive file, so this benchmark does not depend on the others having run.
    if (auto saved = story_file::write_story_archive(path, f.story, f.images); !saved)
        die(saved.error().message().c_str());
    for (auto _ : state) {
        auto loaded = story_file::read_story_archive(path);
        if (!loaded) die(loaded.error().message().c_str());
        benchmark::DoNotOptimize(loaded->images.size());
    }
    report(state, f.image_bytes);
}

// All four use wall time, since CPU time would leave out time spent blocked on the disk. Each runs
// for at least 3 seconds.
BENCHMARK(BM_PlainWriteAndFsync)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_SaveStory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_OpenStory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
