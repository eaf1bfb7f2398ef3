#include "app/panels/status_bar.hpp"

#include "app/app_state.hpp"

namespace app {

void status_bar(AppState&, platform::GuiContext&) {}

}  // namespace app
