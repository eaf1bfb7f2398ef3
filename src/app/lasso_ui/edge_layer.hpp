#pragma once

#include <optional>

#include "model/layer.hpp"

namespace app {
struct AppState;
}

// How the edge settings of the selection tools (`lasso_edge`) follow the
// selected image layer's clip, and how their edits land in it.
namespace app::lasso_ui {

// A copy of the selected layer when it is an unlocked Image layer of the
// active chapter; none otherwise.
[[nodiscard]] std::optional<model::Layer> edge_layer(const AppState& state);

// Before the options are drawn: a newly selected layer's clip edge becomes
// `lasso_edge`; for the same layer only its backing is taken over (it is
// edited on the clip itself in the properties panel). A layer without a clip
// leaves `lasso_edge` as it was.
void follow_edge_layer(AppState& state, const std::optional<model::Layer>& layer);

// After the options were drawn, while no pointer button is held: a
// `lasso_edge` that differs from the layer's clip edge becomes the clip's
// edge, with one undo step for the change. A drag therefore lands whole on
// release. A layer without a clip is never changed.
void write_edge_back(AppState& state, const std::optional<model::Layer>& layer, bool pointer_held);

}  // namespace app::lasso_ui
