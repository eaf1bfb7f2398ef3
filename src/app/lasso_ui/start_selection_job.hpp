#pragma once

#include "app/lasso_ui/selection_request.hpp"
#include "clipping/combine_masks.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// Starts a selection job on the selected image layer of the active chapter
// (visible, unlocked, with its image bytes and asset record; otherwise the
// request is dropped). While a job runs the request is dropped with
// "Finishing selection…".
void start_selection_job(AppState& state, platform::GuiContext& gui, SelectionRequestKind request,
                         clipping::MaskCombine combine);

}  // namespace app::lasso_ui
