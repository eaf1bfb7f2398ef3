#include "app/panels/dialogs.hpp"

#include "app/app_state.hpp"

namespace app::panels {

void show_dialogs(AppState&, platform::GuiContext&) {}

}  // namespace app::panels
