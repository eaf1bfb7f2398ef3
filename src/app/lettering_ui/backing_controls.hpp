#pragma once

#include <cstdint>

#include "model/image_clip.hpp"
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

// "Opacity", "Reach", "Softness" and "Small gaps" on the shown backing.
void backing_sliders(model::BackingSettings& backing, float slider_width);

// The opaque backing colour and "Match scene" (enabled while the background slot is free).
void backing_colour_row(model::BackingSettings& backing, AppState& state, platform::GuiContext& gui,
                        std::uint64_t layer_id);

// The "Blend edges" body: "Soft backing" and, while it is on, the colour row and the sliders.
void backing_controls(model::BackingSettings& backing, AppState& state, platform::GuiContext& gui,
                      std::uint64_t layer_id);

}  // namespace app::lettering_ui
