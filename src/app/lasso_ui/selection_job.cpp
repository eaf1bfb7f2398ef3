/*
 * Defines the poll step, whose body as written changes no state.
 */
#include "app/lasso_ui/selection_job.hpp"

#include "app/app_state.hpp"

namespace app::lasso_ui {

void poll_selection_job(AppState&, platform::GuiContext&) {}

}  // namespace app::lasso_ui
