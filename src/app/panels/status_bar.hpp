#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app {

// The status bar's body: status text, busy spinner, recovery chip.
void status_bar(AppState& state, platform::GuiContext& gui);

}  // namespace app
