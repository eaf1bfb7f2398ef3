#pragma once

namespace app {
struct AppState;
}

namespace app::shortcuts {

// Carries out the shortcuts taken from this frame's input, in their order.
void run_shortcuts(AppState& state);

}  // namespace app::shortcuts
