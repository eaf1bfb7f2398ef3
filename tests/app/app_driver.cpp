/*
 * Drives an AppState frame by frame against a fake clock. The constructor wires the GUI context's
 * monotonic and wall clocks and its repaint scheduler to the shared FakeTime; frame advances that
 * time, resets the per-frame close flags and runs one harness frame, in which the input callback
 * passes events through the state's filter into the context and the update callback runs the
 * state's frame. repaint_in reads back the scheduler's deadline against the fake clock.
 */
#include "app/app_driver.hpp"

#include "app/fake_platform.hpp"
#include "app/gfx/fake_texture_backend.hpp"

namespace test_support {

AppDriver::AppDriver(ImVec2 display_size) : harness(display_size) {
    // The lambdas hold their own copy of the shared pointer, so each call reads the clock's
    // current value rather than a time captured at construction.
    auto clock = time;
    gui.clocks.monotonic = [clock] { return clock->monotonic; };
    gui.clocks.wall = [clock] { return clock->wall; };
    // The scheduler measures its deadlines on the fake monotonic clock; its wake callback does
    // nothing, since the tests drive each frame themselves.
    gui.repaint = std::make_shared<platform::RepaintScheduler>(gui.clocks.monotonic, [] {});
}

void AppDriver::frame(app::AppState& state, std::chrono::nanoseconds step) {
    time->advance(step);
    // These flags describe one frame, so they are cleared before each one.
    gui.cancel_close = false;
    gui.close_window = false;
    harness.run_frame([&] { state.update_frame(gui, platform::FrameInfo{previous_frame_seconds}); },
                      [&](platform::InputRecord& input) {
                          // The context sees the input only after the state's filter has changed
                          // it.
                          state.filter_raw_input(input);
                          gui.input = input;
                      });
}

void AppDriver::frames(app::AppState& state, int count, std::chrono::nanoseconds step) {
    for (int i = 0; i < count; ++i) frame(state, step);
}

std::unique_ptr<app::AppState> AppDriver::create(const std::vector<std::string>& arguments) {
    return app::AppState::create(
        gui, arguments,
        {std::make_unique<FakeTextureBackend>(), std::make_shared<FakeFileDialogs>(), std::make_shared<FakeImageClipboard>()});
}

std::unique_ptr<app::AppState> AppDriver::plain_state() {
    auto state = std::make_unique<app::AppState>();
    // Sharing the clocks puts the plain state on the same fake time as the driver.
    state->clocks = gui.clocks;
    return state;
}

std::optional<std::chrono::milliseconds> AppDriver::repaint_in() const {
    const auto deadline = gui.repaint->deadline();
    if (!deadline) return std::nullopt;
    // Truncated to whole milliseconds; a deadline already passed gives a negative duration.
    return std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - time->monotonic);
}

}  // namespace test_support
