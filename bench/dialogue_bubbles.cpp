// Making bubbles from a script: a full review batch of 256 passages lettered,
// fitted and stacked on a tall chapter. Goal: fast enough to feel immediate
// after the create button (well under a second).
#include <benchmark/benchmark.h>

#include <string>

#include "dialogue/create_bubbles.hpp"
#include "dialogue/review_passages.hpp"
#include "model/new_story.hpp"

namespace {

void BM_CreateBubbles256(benchmark::State& state) {
    model::Story story = model::new_story("Bench", 1600, 200'000);
    std::string script;
    for (int i = 0; i < 256; ++i) {
        script += "MIRA: Passage " + std::to_string(i) + ", where the rain keeps falling on the empty platform.\n\n";
    }
    const auto passages = dialogue::review_passages(script);
    for (auto _ : state) {
        auto bubbles = dialogue::create_bubbles(story, 1, 2, 5, *passages);
        benchmark::DoNotOptimize(bubbles);
    }
}
BENCHMARK(BM_CreateBubbles256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
