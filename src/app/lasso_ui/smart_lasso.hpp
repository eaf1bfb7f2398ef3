#pragma once

#include <span>

#include "clipping/combine_masks.hpp"
#include "model/values.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// A Smart Lasso click or stroke (chapter points) on the image layer near its
// first point.
void smart_lasso(AppState& state, platform::GuiContext& gui, std::span<const model::Point> points,
                 clipping::MaskCombine combine);

}  // namespace app::lasso_ui
