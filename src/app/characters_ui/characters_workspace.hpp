#pragma once

#include <cstdint>

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::characters_ui {

// The Characters tab's workspace: no canvas this frame, the gallery or the
// selected character's sheet in the central area.
void characters_workspace(AppState& state, platform::GuiContext& gui);

// The gallery while no character is selected, else the character's sheet,
// whose edits reach the story afterwards (one undo step in each frame with a
// change) before the copy, request and history step it asked for run.
void character_sheet_view(AppState& state, platform::GuiContext& gui);

}  // namespace app::characters_ui
