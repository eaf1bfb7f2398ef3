#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// The centre of the Bubbles tab: how the shown preset letters the sample
// dialogue, fitted into the pane or at phone size for a chapter's
// resolution, with undo, redo, "Use" and the editable sample text. Without
// presets, the button that creates the first one. Never changes the preset.
void bubble_preview(AppState& state, platform::GuiContext& gui);

}  // namespace app::bubble_presets_ui
