#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// The Bubbles tab's right-hand panel: the shown preset's name and menu, how
// many bubbles use it, and its Style, Text and Bubble tabs. Edits go to a
// working copy that is written back, restyling every linked bubble, at the
// end of the frame. Draws nothing when the story has no preset.
void preset_inspector(AppState& state, platform::GuiContext& gui);

}  // namespace app::bubble_presets_ui
