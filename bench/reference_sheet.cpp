// A full reference sheet: 25 photo-sized references decoded, scaled into
// their cells and captioned. Goal: well under a second, since the user waits
// for the clipboard copy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "characters/reference_sheet.hpp"
#include "compositor/encode_image.hpp"

namespace {

constexpr std::uint64_t reference_count = 25;
constexpr std::uint32_t image_width = 1200;
constexpr std::uint32_t image_height = 1600;

// Smooth gradients with a fine grid, so that PNG decoding does real work.
compositor::RgbaBitmap artwork(std::uint32_t seed) {
    // Every pixel is overwritten below, so starting from zeroes leaves nothing undefined.
    auto bitmap = compositor::RgbaBitmap::zeroed(image_width, image_height);
    for (std::uint32_t y = 0; y < image_height; ++y) {
        for (std::uint32_t x = 0; x < image_width; ++x) {
            // Dark grid lines on every 37th column and 41st row break up the gradients.
            const bool grid = (x % 37 == 0) || (y % 41 == 0);
            // Red shifts by seed * 11, so each of the 25 references encodes to different bytes;
            // green steps once per 7 rows.
            bitmap.set(x, y,
                       {static_cast<std::uint8_t>((x + seed * 11) & 0xFF), static_cast<std::uint8_t>((y / 7) & 0xFF),
                        static_cast<std::uint8_t>(grid ? 20 : 180), 255});
        }
    }
    return bitmap;
}

// All setup, including PNG encoding, runs before the timed loop; only building the sheet is
// measured.
void BM_ReferenceSheet25(benchmark::State& state) {
    model::Story story;
    story_file::ImageStore images;
    model::Asset character;
    character.id = 1;
    character.name = "Mira";
    character.kind = model::AssetKind::Character;
    for (std::uint64_t i = 0; i < reference_count; ++i) {
        model::Asset image;
        // Image ids start at 100, apart from the character's id 1.
        image.id = 100 + i;
        image.name = "Reference " + std::to_string(i + 1);
        image.kind = model::AssetKind::Image;
        image.width = image_width;
        image.height = image_height;
        auto bytes = compositor::encode_png(artwork(static_cast<std::uint32_t>(i)));
        // The benchmark cannot run without its images, so an encoding failure aborts the process.
        if (!bytes) {
            std::fputs("could not encode the benchmark image\n", stderr);
            std::abort();
        }
        images[image.id] = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
        story.assets.push_back(image);
        // Each reference points at its image id, with both text fields left empty.
        character.character.references.push_back({image.id, "", ""});
    }
    for (auto _ : state) {
        // Each iteration works through 25 images of 1200 x 1600 = 1.92 MP, 48 MP in all.
        auto sheet = characters::reference_sheet(story, images, character);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_ReferenceSheet25)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
