#pragma once

#include "model/layer.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::motion {
struct MotionContext;
}

namespace app::lettering_ui {

// The three "{} rays" labels (4, 6, 8), the current count shown selected.
void glint_rays(model::Glint& glint);

// The Wind "Line" section body: slider "Width" 0.1..12 on the thickness.
void wind_line_width(model::Wind& wind, float slider_width);

// The sliders and colour of a Glint, Motion or Wind layer.
void effect_controls(model::Effect& effect, std::uint64_t layer_id, AppState& state, platform::GuiContext& gui,
                     motion::MotionContext& motion);

}  // namespace app::lettering_ui
