// Encoding and decoding of a large story manifest, next to nlohmann's plain
// DOM parse of the same text as the reference.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "model/json/story_json.hpp"
#include "model/new_story.hpp"

namespace {

// Each chapter takes 1 + 120 + 400 = 521 ids, so 60 chapters use 31,260 ids.
constexpr int chapter_count = 60;  // about 10 MB of manifest
constexpr int beats_per_chapter = 120;
constexpr int layers_per_chapter = 400;
constexpr int points_per_stroke = 24;

// `index % 5` cycles text, stroke, image, effect and shape, so a chapter's 400 layers hold 80 of
// each kind.
model::Layer make_layer(std::uint64_t id, int index) {
    model::Layer layer;
    layer.id = id;
    layer.name = "Layer " + std::to_string(index);
    layer.opacity = 0.85f;
    layer.x = 12.5f * static_cast<float>(index % 97);
    layer.y = 133.3f * static_cast<float>(index);
    layer.width = 640.0f + static_cast<float>(index % 13);
    layer.height = 320.25f;
    switch (index % 5) {
    case 0: {
        model::Text text;
        text.text = "Wait \xe2\x80\x94 did you hear that? \"Over there!\" " + std::to_string(index);
        text.color = {28, 31, 38, 255};
        text.size = 38.0f;
        text.bubble = true;
        text.style.preset_id = 5;
        text.style.tail.enabled = true;
        layer.kind = std::move(text);
        break;
    }
    case 1: {
        model::Stroke stroke;
        for (int p = 0; p < points_per_stroke; ++p) {
            // Mixing `index` into x makes each stroke layer's points differ from the others.
            stroke.points.push_back({0.37f * static_cast<float>(p * index % 1000), -1.113f * static_cast<float>(p)});
        }
        stroke.color = {10, 20, 30, 255};
        stroke.size = 3.5f;
        layer.kind = std::move(stroke);
        break;
    }
    case 2:
        layer.kind = model::Image{7, {{0.1f, 0.1f}, {0.9f, 0.15f}, {0.5f, 0.95f}}, nullptr, std::nullopt};
        break;
    case 3: layer.kind = model::Effect{model::Motion{}}; break;
    default: layer.kind = model::Shape{{255, 255, 255, 200}}; break;
    }
    return layer;
}

// The static lambda builds and encodes the story once, on first use, so every benchmark's timed
// loop sees the same ready text. If encoding fails, the process aborts.
const std::string& manifest_text() {
    static const std::string text = [] {
        model::Story story = model::new_story("Benchmark", 1600, 9600);
        std::uint64_t id = 100;
        // Drops the chapters `new_story` made, so only the generated ones are encoded.
        story.chapters.clear();
        for (int c = 0; c < chapter_count; ++c) {
            model::Chapter chapter;
            chapter.id = id++;
            chapter.name = "Chapter " + std::to_string(c + 1);
            chapter.width = 1600;
            chapter.height = 200000;
            for (int b = 0; b < beats_per_chapter; ++b) {
                chapter.panels.push_back({id++, "Beat " + std::to_string(b), 1500.0f * static_cast<float>(b), 1500.0f,
                                          "MIRA: We should not be here.\nJONAS: Then why did you come?",
                                          "Keep the rain heavy.", "wide shot, rain, neon"});
            }
            for (int l = 0; l < layers_per_chapter; ++l) chapter.layers.push_back(make_layer(id++, l));
            story.chapters.push_back(std::move(chapter));
        }
        // Ids start at 100, so after 31,260 allocations `next_id` is 31,360, one past the last id
        // used.
        story.next_id = id;
        auto encoded = model::encode_story(story);
        if (!encoded) {
            std::fputs("benchmark story does not encode\n", stderr);
            std::abort();
        }
        return std::move(*encoded);
    }();
    return text;
}

void BM_EncodeStory(benchmark::State& state) {
    // Encodes the story that decoding the manifest gives, so encoding and decoding work on
    // identical content. A decode failure skips this benchmark instead of aborting.
    const auto story = model::decode_story(manifest_text());
    if (!story) {
        state.SkipWithError(story.error().message().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(model::encode_story(*story));
    // The rate is measured against the manifest's length, which the encoder's output may not match
    // byte for byte.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(manifest_text().size()));
}

void BM_DecodeStory(benchmark::State& state) {
    const std::string& text = manifest_text();
    for (auto _ : state) benchmark::DoNotOptimize(model::decode_story(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Reference: the generic DOM parse of the same text.
void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = manifest_text();
    // Passing the parsed document to `DoNotOptimize` keeps the parse from being elided.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// No disk is involved, so these keep the library's default CPU timing and iteration choice.
BENCHMARK(BM_EncodeStory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeStory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
