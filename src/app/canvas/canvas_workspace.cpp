#include "app/canvas/canvas_workspace.hpp"

#include "app/app_state.hpp"

namespace app::canvas {

void show_canvas_workspace(AppState&, platform::GuiContext&) {}

}  // namespace app::canvas
