#include "app/location_workspace/locations_workspace.hpp"

#include "app/app_state.hpp"

namespace app::location_workspace {

void locations_workspace(AppState& state, platform::GuiContext&) { state.canvas_page_rect = {}; }

}  // namespace app::location_workspace
