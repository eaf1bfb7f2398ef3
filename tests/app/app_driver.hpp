#pragma once

// Runs the application object frame by frame in a headless GUI context, the
// way the program's window loop does: time from a fake clock, the frame's
// events through the application's input filter, then the frame update.

#include <chrono>
#include <memory>
#include <optional>

#include "app/app_state.hpp"
#include "app/imgui_harness.hpp"
#include "platform/application_hooks.hpp"

namespace test_support {

// A clock that moves only when told to.
struct FakeTime {
    platform::MonotonicTime monotonic = platform::MonotonicTime{} + std::chrono::hours(1);
    platform::WallTime wall = platform::WallTime{} + std::chrono::hours(24 * 365 * 50);

    void advance(std::chrono::nanoseconds step) {
        monotonic += step;
        wall += std::chrono::duration_cast<platform::WallTime::duration>(step);
    }
};

class AppDriver {
public:
    explicit AppDriver(ImVec2 display_size = {1280.0f, 760.0f});

    // One frame, `step` after the previous one.
    void frame(app::AppState& state, std::chrono::nanoseconds step = std::chrono::milliseconds(16));
    void frames(app::AppState& state, int count, std::chrono::nanoseconds step = std::chrono::milliseconds(16));

    // A state as the program builds it, on this driver's clock.
    [[nodiscard]] std::unique_ptr<app::AppState> create(const std::vector<std::string>& arguments);
    // A default state (no threads) on this driver's clock, past its start-up overlay.
    [[nodiscard]] std::unique_ptr<app::AppState> plain_state();

    // When the application asked for its next frame, relative to now; none when it did not.
    [[nodiscard]] std::optional<std::chrono::milliseconds> repaint_in() const;

    ImGuiHarness harness;
    std::shared_ptr<FakeTime> time = std::make_shared<FakeTime>();
    platform::GuiContext gui;
    std::optional<float> previous_frame_seconds;
};

}  // namespace test_support
