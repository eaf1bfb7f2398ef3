#include "app/lasso_ui/deselect.hpp"

#include <limits>

#include "app/app_state.hpp"

namespace app::lasso_ui {

void clear_pixel_selection(AppState& state) {
    state.canvas_selection.reset();
    state.lasso_edge_layer.reset();
    state.lasso_edge_step_open = false;
    // No story has this generation, so the reply arrives as cancelled.
    if (state.running_selection) state.running_selection->story_generation = std::numeric_limits<std::uint64_t>::max();
}

void deselect(AppState& state) {
    clear_pixel_selection(state);
    state.tool_points.clear();
    state.status = "Selection cleared";
}

}  // namespace app::lasso_ui
