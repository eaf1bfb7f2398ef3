#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::shortcuts {

// Runs the keyboard shortcuts of this frame's input.
void handle_shortcuts(AppState& state, platform::GuiContext& gui);

}  // namespace app::shortcuts
