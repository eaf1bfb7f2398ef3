// The UI thread's cost of one frame of the sample story with every panel
// shown: the frame update building the screens and the toolkit turning them
// into draw lists (the GPU's part is not counted). Runs headless.

#include <benchmark/benchmark.h>

#include <imgui.h>

#include <chrono>
#include <memory>

#include "app/app_state.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "model/sample_story.hpp"
#include "platform/repaint_scheduler.hpp"

namespace {

struct Headless {
    Headless() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {1280.0f, 760.0f};
        io.DeltaTime = 1.0f / 60.0f;
        app::fonts::install_fonts(io, 1.0f);
        gui.clocks = platform::Clocks::system();
        gui.repaint = std::make_shared<platform::RepaintScheduler>(gui.clocks.monotonic, [] {});
    }
    ~Headless() { ImGui::DestroyContext(); }
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    void frame(app::AppState& state) {
        state.filter_raw_input(gui.input);
        ImGui::NewFrame();
        state.update_frame(gui, platform::FrameInfo{0.005f});
        ImGui::Render();
    }

    platform::GuiContext gui;
};

void BM_SampleStoryFrame(benchmark::State& bench, app::LibraryTab tab) {
    Headless headless;
    app::AppState state;
    state.story = model::sample_story();
    state.start_screen = false;
    state.library_tab = tab;
    for (int i = 0; i < 4; ++i) headless.frame(state);  // windows settle
    for (auto _ : bench) headless.frame(state);
}

BENCHMARK_CAPTURE(BM_SampleStoryFrame, chapters, app::LibraryTab::Chapters)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SampleStoryFrame, bubbles, app::LibraryTab::Bubbles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
