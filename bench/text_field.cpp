// A long multi-line field while the author types into it: each frame takes
// one typed character, lays the wrapped rows out again and draws them.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "app/ui/text_field.hpp"
#include "headless_frame.hpp"
#include "platform/imgui_input.hpp"

namespace {

std::string prose(std::size_t chars) {
    const std::string sentence = "The rain kept falling on the station while the last train waited. ";
    std::string text;
    while (text.size() < chars) text += sentence;
    text.resize(chars);
    return text;
}

void typing_frame(std::string& text, bool focus) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize({720.0f, 700.0f});
    ImGui::Begin("form", nullptr, ImGuiWindowFlags_NoDecoration);
    if (focus) ImGui::SetKeyboardFocusHere();
    app::ui::text_field("long_text", text, {.height = 600.0f, .multiline = true});
    ImGui::End();
    ImGui::Render();
}

void typing_into_field(benchmark::State& state) {
    const bench_support::HeadlessFrame headless;  // the context with the interface fonts
    ImGuiIO& io = ImGui::GetIO();
    std::string text = prose(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < 3; ++i) typing_frame(text, i == 0);
    // The cursor goes to the end, so that the view follows the newest row.
    io.KeysDown[io.KeyMap[ImGuiKey_End]] = true;
    io.KeyCtrl = true;
    typing_frame(text, false);
    io.KeysDown[io.KeyMap[ImGuiKey_End]] = false;
    io.KeyCtrl = false;
    typing_frame(text, false);
    const std::size_t before = text.size();
    // Each frame's character comes through the window's input record, as typed.
    platform::ImGuiInputFeeder feeder;
    platform::InputRecord typed;
    typed.text = "a";
    for (auto _ : state) {
        feeder.apply(typed, io);
        typing_frame(text, false);
    }
    if (text.size() == before) state.SkipWithError("the field took no typing");
}

}  // namespace

BENCHMARK(typing_into_field)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(500);

BENCHMARK_MAIN();
