// The UI thread's cost of one frame of the sample story with every panel
// shown: the frame update building the screens and the toolkit turning them
// into draw lists (the GPU's part is not counted). Runs headless.

#include <benchmark/benchmark.h>

#include "app/app_state.hpp"
#include "headless_frame.hpp"
#include "model/sample_story.hpp"

namespace {

void BM_SampleStoryFrame(benchmark::State& bench, app::LibraryTab tab) {
    bench_support::HeadlessFrame headless;
    app::AppState state;
    state.story = model::sample_story();
    state.start_screen = false;
    state.library_tab = tab;
    for (int i = 0; i < 4; ++i) headless.frame(state, 0.005f);  // windows settle
    for (auto _ : bench) headless.frame(state, 0.005f);
}

BENCHMARK_CAPTURE(BM_SampleStoryFrame, chapters, app::LibraryTab::Chapters)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SampleStoryFrame, bubbles, app::LibraryTab::Bubbles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
