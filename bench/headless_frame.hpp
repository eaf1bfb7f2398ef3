#pragma once

// The application's frame run without a window: an ImGui context with the
// interface fonts, the system clock, and the frame update as the window loop
// calls it. The GPU's part is not counted.

#include <imgui.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/app_state.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "platform/repaint_scheduler.hpp"

namespace bench_support {

struct HeadlessFrame {
    HeadlessFrame() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {1280.0f, 760.0f};
        io.DeltaTime = 1.0f / 60.0f;
        app::fonts::install_fonts(io, 1.0f);
        gui.clocks = platform::Clocks::system();
        gui.repaint = std::make_shared<platform::RepaintScheduler>(gui.clocks.monotonic, [] {});
    }
    ~HeadlessFrame() { ImGui::DestroyContext(); }
    HeadlessFrame(const HeadlessFrame&) = delete;
    HeadlessFrame& operator=(const HeadlessFrame&) = delete;

    // One frame, told how long the previous one took; the UI thread's time for it.
    std::chrono::nanoseconds frame(app::AppState& state, std::optional<float> previous_seconds) {
        const auto start = std::chrono::steady_clock::now();
        state.filter_raw_input(gui.input);
        ImGui::NewFrame();
        state.update_frame(gui, platform::FrameInfo{previous_seconds});
        ImGui::Render();
        return std::chrono::steady_clock::now() - start;
    }

    platform::GuiContext gui;
};

}  // namespace bench_support
