/*
 * handle_shortcuts here ignores its arguments and does nothing.
 */
#include "app/shortcuts/shortcuts.hpp"

#include "app/app_state.hpp"

namespace app::shortcuts {

void handle_shortcuts(AppState&, platform::GuiContext&) {}

}  // namespace app::shortcuts
