#include "app/characters_ui/characters_workspace.hpp"

#include "app/app_state.hpp"

namespace app::characters_ui {

void characters_workspace(AppState& state, platform::GuiContext&) { state.canvas_page_rect = {}; }

}  // namespace app::characters_ui
