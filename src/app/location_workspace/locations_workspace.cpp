/*
 * Draws the Locations tab's central panel. An open location whose id is no longer in the story is
 * dropped first, so the body falls back to the gallery instead of viewing a missing location. The
 * panel is begun with the workspace margin and ended after the body. The body gets this frame's
 * motion context and the glass arena, and shows either the open location's view or the gallery.
 */
#include "app/location_workspace/locations_workspace.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/location_workspace/location_gallery.hpp"
#include "app/location_workspace/location_view.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/panel_layout.hpp"
#include "app/ui/workspace_panel.hpp"

namespace app::location_workspace {

namespace {

constexpr float workspace_margin = 18.0f;

}  // namespace

void locations_workspace(AppState& state, platform::GuiContext& gui) {
    state.canvas_page_rect = {};
    const auto& locations = state.story.locations;
    // A lookup miss means the location was removed since it was opened.
    if (state.open_location &&
        std::ranges::find(locations, *state.open_location, &model::BackgroundLocation::id) == locations.end()) {
        state.open_location.reset();
    }
    ui::begin_workspace_panel(state.panel_layout, workspace_margin);
    motion::MotionContext motion = ui::frame_motion(state, gui);
    locations_body(state, gui, context_ui::MenuPaint{motion, state.glass_arena});
    ui::end_panel();
}

void locations_body(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    if (state.open_location) location_view(state, gui, paint, *state.open_location);
    else location_gallery(state, gui, paint);
}

}  // namespace app::location_workspace
