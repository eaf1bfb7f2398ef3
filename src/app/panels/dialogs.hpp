#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The name dialogs, "Save your story?" and the error notice.
void show_dialogs(AppState& state, platform::GuiContext& gui);

}  // namespace app::panels
