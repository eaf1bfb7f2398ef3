#include "app/startup_ui/start_screen.hpp"

#include "app/app_state.hpp"

namespace app::startup_ui {

void start_screen(AppState&, platform::GuiContext&) {}

}  // namespace app::startup_ui
