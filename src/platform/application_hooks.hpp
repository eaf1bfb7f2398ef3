#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/clock.hpp"
#include "platform/input_record.hpp"
#include "platform/repaint_scheduler.hpp"

namespace platform {

// What the application sees of the window during one frame. The runner fills
// it before every frame and reads the window commands after it.
struct GuiContext {
    std::shared_ptr<RepaintScheduler> repaint;  // copies may go to worker threads
    Clocks clocks;
    InputRecord input;  // this frame's events after filter_raw_input
    float ui_scale = 1.0f;
    bool window_focused = true;

    // Window commands for this frame.
    bool cancel_close = false;  // keep the window open despite input.close_requested
    bool close_window = false;  // close the window after this frame
};

struct FrameInfo {
    // Time spent on the previous frame from input handling to the end of GL
    // submission, without the buffer swap or the wait; none on the first frame.
    std::optional<float> previous_frame_seconds;
};

// The application as the window runner drives it, all on the UI thread.
// The defaults are the behaviour of an application that needs nothing more.
class ApplicationHooks {
public:
    virtual ~ApplicationHooks() = default;

    virtual void update_frame(GuiContext& gui, const FrameInfo& frame) = 0;
    // Called every ui_state_save_interval while frames run, and at exit.
    virtual void save_ui_state() {}
    // Called once when the window closes; gl_context_current tells whether
    // OpenGL objects may still be deleted.
    virtual void shutdown(bool gl_context_current) { static_cast<void>(gl_context_current); }
    [[nodiscard]] virtual std::chrono::milliseconds ui_state_save_interval() const {
        return std::chrono::seconds(30);
    }
    // Straight RGBA in 0..1, the colour behind everything drawn.
    [[nodiscard]] virtual std::array<float, 4> background_clear_color() const {
        return {12.0f / 255.0f, 12.0f / 255.0f, 12.0f / 255.0f, 180.0f / 255.0f};
    }
    // Sees the frame's raw events before the GUI toolkit does and may change them.
    virtual void filter_raw_input(InputRecord& input) { static_cast<void>(input); }
};

}  // namespace platform
