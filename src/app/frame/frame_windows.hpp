#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app {

// Windows of the frame: the pinned reference, then the recovery, export and style windows and the modal dialogs in their order.
void show_pinned_reference(AppState& state, platform::GuiContext& gui);
void show_frame_windows(AppState& state, platform::GuiContext& gui);

}  // namespace app
