#include "app/panels/library_panel.hpp"

#include "app/app_state.hpp"

namespace app::panels {

void show_library_panel(AppState&, platform::GuiContext&) {}

}  // namespace app::panels
