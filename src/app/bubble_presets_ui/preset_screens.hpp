#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// The Bubbles tab: the preset inspector and the preview page.
void preset_inspector(AppState& state, platform::GuiContext& gui);
void bubble_preview(AppState& state, platform::GuiContext& gui);

}  // namespace app::bubble_presets_ui
