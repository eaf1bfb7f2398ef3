#include "app/groups_ui/groups_workspace.hpp"

#include "app/app_state.hpp"

namespace app::groups_ui {

void groups_workspace(AppState& state, platform::GuiContext&) { state.canvas_page_rect = {}; }

}  // namespace app::groups_ui
