/*
 * Opens the central panel with a dark fill, no stroke and zero margins, draws the canvas view
 * inside it and closes the panel, so the canvas fills the panel's whole area.
 */
#include "app/canvas/canvas_workspace.hpp"

#include "app/app_state.hpp"
#include "app/canvas/canvas_view.hpp"
#include "app/ui/panel_layout.hpp"

namespace app::canvas {

void show_canvas_workspace(AppState& state, platform::GuiContext& gui) {
    ui::begin_panel(state.panel_layout, {.id = "central",
                                         .side = ui::PanelSide::Central,
                                         .fill = {32, 33, 36, 255},
                                         .stroke = {},
                                         .margin_left = 0.0f,
                                         .margin_right = 0.0f,
                                         .margin_top = 0.0f,
                                         .margin_bottom = 0.0f});
    canvas_view(state, gui);
    ui::end_panel();
}

}  // namespace app::canvas
