#pragma once

#include <functional>

#include "app/ui_memory/ui_memory.hpp"

namespace app::motion {

// What the animated widgets need besides ImGui's current window: the memory
// their animations live in, the frame's time and a way to ask for frames.
// Built by the frame update once per frame and handed to every screen.
struct MotionContext {
    ui_memory::UiMemory& memory;
    double now = 0.0;  // the frame's time, seconds on the monotonic clock
    // Asks for another frame after the given seconds (0: at once); may be empty.
    std::function<void(double seconds)> request_repaint;
};

inline void request_repaint(const MotionContext& context, double seconds) {
    if (context.request_repaint) context.request_repaint(seconds);
}

}  // namespace app::motion
