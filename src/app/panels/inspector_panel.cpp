#include "app/panels/inspector_panel.hpp"

#include "app/app_state.hpp"

namespace app::panels {

void show_inspector_panel(AppState&, platform::GuiContext&) {}

}  // namespace app::panels
