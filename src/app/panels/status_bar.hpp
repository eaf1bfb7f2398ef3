#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app {

// The status bar's body: the status text, or a spinner with the busy text
// while a background job runs; the recovery chip at the right end.
void status_bar(AppState& state, platform::GuiContext& gui);

}  // namespace app
