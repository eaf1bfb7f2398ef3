#include "app/bubble_presets_ui/preset_screens.hpp"

#include "app/app_state.hpp"

namespace app::bubble_presets_ui {

void preset_inspector(AppState&, platform::GuiContext&) {}

void bubble_preview(AppState&, platform::GuiContext&) {}

}  // namespace app::bubble_presets_ui
