#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::layers_ui {

// What the layer list's header asks of the folders in this frame.
enum class FolderCommand : std::uint8_t { None, Collapse, Expand };

// The header row of the inspector's layer list: "Layers" and the "Layer
// actions" menu with "Expand layer folders" and "Collapse layer folders".
// Writes the request chosen in this frame.
void layers_list(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint, bool chapter_empty,
                 FolderCommand& request);

}  // namespace app::layers_ui
