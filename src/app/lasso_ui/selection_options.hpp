#pragma once

#include <optional>

#include "app/context_ui/glass_menu.hpp"
#include "model/layer.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// The options row of Selection, Crop, Lasso and Smart Lasso: Smart Lasso's
// brush size and tolerance, the edge pattern and width of new selections,
// the "Edge…" menu (on `edge_layer`, the selected image layer), "Crop", the
// Lasso's stabilizer and a spinner while a selection job runs.
void selection_options(AppState& state, const std::optional<model::Layer>& edge_layer, platform::GuiContext& gui,
                       const context_ui::MenuPaint& paint);

}  // namespace app::lasso_ui
