#include "app/recovery_ui/recovery_schedule.hpp"

#include "app/app_state.hpp"

namespace app::recovery_ui {

void start_recovery_scan(AppState&, bool) {}

void poll_recovery_replies(AppState&, platform::GuiContext&) {}

void schedule_recovery_write(AppState&, platform::GuiContext&) {}

}  // namespace app::recovery_ui
