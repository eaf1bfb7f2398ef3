#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include "app/previews/preview_state.hpp"
#include "geometry/rect.hpp"
#include "model/layer.hpp"

namespace platform {
struct GuiContext;
}

namespace app::bubble_presets_ui {

// Fit mode: the bubble centred on a white card filling `inner`, as large as
// fits but never above one point per layer pixel.
void fit_preview(previews::PreviewState& previews, const platform::GuiContext& gui, const model::Layer& layer,
                 const geometry::Rect& bounds, const ImRect& inner);

}  // namespace app::bubble_presets_ui
