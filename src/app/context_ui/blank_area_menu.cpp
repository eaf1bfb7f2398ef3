#include "app/context_ui/blank_area_menu.hpp"

#include "app/app_state.hpp"

namespace app::context_ui {

void run_pending_text_command(AppState& state) { state.pending_text_command.reset(); }

void blank_area_menu(AppState&, platform::GuiContext&) {}

void handle_dropped_files(AppState&, platform::GuiContext&) {}

}  // namespace app::context_ui
