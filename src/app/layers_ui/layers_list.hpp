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

// What the list's header asks of the folders in this frame.
enum class FolderCommand : std::uint8_t { None, Expand, Collapse };

// The heading "Layers" and its three header buttons. Writes the folder
// command chosen in this frame.
void layers_list(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint, bool chapter_empty,
                 FolderCommand& command);

// The header buttons: "Layer actions", then the two folder buttons.
void layers_header_buttons(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                           bool chapter_empty, FolderCommand& command);

// "Expand layer folders" and "Collapse layer folders", disabled for an empty chapter.
void folder_buttons(motion::MotionContext& motion, bool chapter_empty, FolderCommand& command);

// Opens the selected layer's object menu; enabled only while a layer of the
// active chapter is selected.
void layer_actions_button(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::layers_ui
