#pragma once

#include <optional>

#include "app/motion/motion_context.hpp"
#include "model/layer.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// Body of the selection tools' "Edge…" menu: the edge new clips get
// (`lasso_edge`), the selection actions and "Reset clip" for the selected
// image layer, when one is passed.
void edge_menu(AppState& state, const std::optional<model::Layer>& image_layer, platform::GuiContext& gui,
               motion::MotionContext& motion);

}  // namespace app::lasso_ui
