#include "app/panels/top_bar.hpp"

#include "app/app_state.hpp"

namespace app {

void top_bar(AppState&, platform::GuiContext&) {}

}  // namespace app
