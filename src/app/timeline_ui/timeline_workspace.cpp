#include "app/timeline_ui/timeline_workspace.hpp"

#include "app/app_state.hpp"

namespace app::timeline_ui {

void timeline_workspace(AppState& state, platform::GuiContext&) { state.canvas_page_rect = {}; }

}  // namespace app::timeline_ui
