// Fitting speed: 1,000 speech bubbles of typical dialogue (10 to 40 words),
// reported per bubble. Goal: well under 50 us a bubble.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bubbles/builtin_presets.hpp"
#include "compositor/lettering/bubble_fitting.hpp"
#include "compositor/lettering/font_set.hpp"
#include "model/layer.hpp"

namespace {

constexpr std::size_t bubble_count = 1000;

constexpr std::array<const char*, 48> words{
    "I",      "you",     "we",     "they",    "never",   "always", "think",  "know",   "the",    "a",
    "storm",  "harbour", "city",   "tonight", "before",  "after",  "really", "maybe",  "wait",   "listen",
    "what",   "why",     "where",  "is",      "was",     "going",  "to",     "leave",  "stay",   "with",
    "me",     "her",     "him",    "it's",    "don't",   "can't",  "over",   "there",  "again",  "now!",
    "okay,",  "please",  "sorry.", "hurry",   "quietly", "remember", "everything", "anyway?",
};

// A fixed sequence of texts, the same on every run.
std::vector<model::Layer> dialogue_bubbles() {
    std::vector<model::Layer> layers;
    // A fixed seed gives the same texts on every run.
    std::uint32_t state = 12345u;
    const auto next = [&state] {
        // A 32-bit linear congruential step that wraps at 2^32; the result drops the low 8 bits.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (std::size_t i = 0; i < bubble_count; ++i) {
        // Cycles through three built-in presets with i % 3.
        const model::BubblePreset preset = bubbles::builtin_preset(1, i % 3, 1600);
        model::Text text;
        // next() % 31 lies in 0 to 30, so each text has 10 to 40 words.
        const std::uint32_t word_count = 10 + next() % 31;
        for (std::uint32_t w = 0; w < word_count; ++w) {
            if (w != 0) text.text += ' ';
            // Some words carry their own punctuation, so texts end in varied ways.
            text.text += words[next() % words.size()];
        }
        text.size = preset.size;
        text.bubble = true;
        text.style = preset.style;
        model::Layer layer;
        // Every bubble starts from the same 400 x 200 box; only the text and preset differ.
        layer.width = 400.0f;
        layer.height = 200.0f;
        layer.kind = std::move(text);
        layers.push_back(std::move(layer));
    }
    return layers;
}

void BM_FitDialogueBubbles(benchmark::State& state) {
    const std::vector<model::Layer> layers = dialogue_bubbles();
    // Touches each font once before timing, so the first fit does not pay for loading it.
    for (const auto font : {model::LetteringFont::Lato, model::LetteringFont::BalsamiqSans,
                            model::LetteringFont::KomikaHand}) {
        benchmark::DoNotOptimize(compositor::lettering::font_for(font));
    }
    for (auto _ : state) {
        for (const model::Layer& layer : layers) {
            // Each bubble is fitted to the maximum width its preset style sets.
            const float max_width = std::get<model::Text>(layer.kind).style.max_width;
            benchmark::DoNotOptimize(compositor::lettering::fit_bubble_size(layer, max_width));
        }
    }
    // kInvert turns bubbles per second into seconds per bubble.
    state.counters["per_bubble"] = benchmark::Counter(
        static_cast<double>(bubble_count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FitDialogueBubbles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
