#include "platform/quick_key_presses.hpp"

// X11 macros stay inside this file.
#include "platform/glfw.hpp"
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <cstdint>
#include <ranges>
#include <vector>

namespace platform {

void QuickKeyPresses::separate_queued_presses() {
    Display* display = glfwGetX11Display();
    if (display == nullptr) return;
    const int queued = XEventsQueued(display, QueuedAfterReading);
    if (queued <= 0) return;
    // Taken out up to the first extension event: putting one of those back
    // would lose the data Xlib keeps beside it.
    std::vector<XEvent> events;
    for (int i = 0; i < queued; ++i) {
        XEvent event;
        XPeekEvent(display, &event);
        if (event.type == GenericEvent) break;
        XNextEvent(display, &event);
        events.push_back(event);
    }
    for (XEvent& event : events) {
        if (event.type != KeyPress && event.type != KeyRelease) continue;
        const auto code = static_cast<std::size_t>(event.xkey.keycode) % last_press_time_.size();
        if (event.type == KeyRelease) {
            released_since_press_[code] = true;
            continue;
        }
        // X times are 32-bit milliseconds that wrap around: compare by difference.
        const auto difference = static_cast<std::uint32_t>(event.xkey.time - last_press_time_[code]);
        const bool not_later = static_cast<std::int32_t>(difference) <= 0;
        if (released_since_press_[code] && not_later) {
            event.xkey.time = last_press_time_[code] + 1;
        }
        last_press_time_[code] = event.xkey.time;
        released_since_press_[code] = false;
    }
    // Back in their order: each goes to the front of the queue.
    for (XEvent& event : std::views::reverse(events)) XPutBackEvent(display, &event);
}

}  // namespace platform
