/*
 * Builds each frame's motion context from the widget memory, the frame time in seconds since the
 * clock's epoch, and a callback that turns repaint requests into the window's repaint calls.
 */
#include "app/ui/frame_motion.hpp"

#include <chrono>

#include "app/app_state.hpp"

namespace app::ui {

motion::MotionContext frame_motion(AppState& state, platform::GuiContext& gui) {
    return {state.ui_memory, std::chrono::duration<double>(state.frame_time.time_since_epoch()).count(),
            [repaint = gui.repaint](double seconds) {
                // Without a repaint handle, requests are dropped.
                if (!repaint) return;
                if (seconds <= 0.0) {
                    repaint->request_now();
                    return;
                }
                // Rounds up, so a request for 0.0101 s waits 11 ms, never less than asked.
                repaint->request_after(
                    std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(seconds)));
            }};
}

}  // namespace app::ui
