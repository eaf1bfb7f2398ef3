/*
 * Runs the Groups tab's workspace each frame: it clears the canvas rect, resets an open group
 * whose id is gone, begins the central panel and builds the frame's motion context. The body then
 * shows either the opened group's editor or the gallery of all groups.
 */
#include "app/groups_ui/groups_workspace.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/groups_ui/group_gallery.hpp"
#include "app/groups_ui/opened_group.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/panel_layout.hpp"
#include "app/ui/workspace_panel.hpp"

namespace app::groups_ui {

namespace {

constexpr float workspace_margin = 22.0f;

bool group_exists(const AppState& state, std::uint64_t id) {
    return std::ranges::find(state.story.groups, id, &model::WorldGroup::id) != state.story.groups.end();
}

}  // namespace

void groups_workspace(AppState& state, platform::GuiContext& gui) {
    state.canvas_page_rect = {};
    if (state.open_group && !group_exists(state, *state.open_group)) state.open_group.reset();
    ui::begin_workspace_panel(state.panel_layout, workspace_margin);
    // The motion context is built after the panel begins and lives only for this call, inside the
    // MenuPaint handed to the body.
    motion::MotionContext motion = ui::frame_motion(state, gui);
    groups_body(state, gui, context_ui::MenuPaint{motion, state.glass_arena});
    ui::end_panel();
}

void groups_body(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    // groups_body checks again on its own, since it can be entered without groups_workspace having
    // reset open_group.
    if (state.open_group && group_exists(state, *state.open_group)) {
        opened_group(state, gui, paint, *state.open_group);
    } else {
        group_gallery(state, gui, paint);
    }
}

}  // namespace app::groups_ui
