#pragma once

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

inline constexpr float inspector_panel_width = 248.0f;

// The section the inspector shows for the selection.
enum class InspectorSection { None, Asset, Layer, Chapter };

// The selected asset when the story holds it; else, with no asset selected,
// the selected layer of the active chapter; with nothing selected the
// chapter; none when the selected asset or layer has vanished.
[[nodiscard]] InspectorSection inspector_section(const AppState& state);

// The inspector side panel of the Chapters and Images tabs, 248 points wide.
void show_inspector_panel(AppState& state, platform::GuiContext& gui);

// The inspector's contents: the section for the selection, then the layer folders.
void inspector(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::panels
