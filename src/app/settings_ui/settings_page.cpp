#include "app/settings_ui/settings_page.hpp"

#include "app/app_state.hpp"

namespace app::settings_ui {

void settings_page(AppState&, platform::GuiContext&) {}

}  // namespace app::settings_ui
