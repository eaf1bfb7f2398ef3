#pragma once

#include <chrono>
#include <optional>

namespace platform {

// One wait over GLib's sources (GTK's dialogs and clipboard) and GLFW's X
// connection: returns when either has work, when wake_event_wait is called,
// or after `timeout` (none: no limit). Ready GLib sources are dispatched;
// GLFW's events are then read with glfwPollEvents. UI thread only, after
// glfwInit and gtk_init.
void wait_for_events(std::optional<std::chrono::milliseconds> timeout);

// Interrupts wait_for_events; callable from any thread.
void wake_event_wait();

}  // namespace platform
