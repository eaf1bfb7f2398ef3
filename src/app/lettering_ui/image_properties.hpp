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

// The backing shown while a slider drags: written every frame, valid only at
// the edit generation it was written at.
struct BackingDraft {
    std::uint64_t edit_generation = 0;
    model::BackingSettings backing;
};

// "Lasso" (the Lasso tool) and "Copy cutout" (the layer as it was before this frame).
void image_tool_row(AppState& state, motion::MotionContext& motion, const model::Layer& before);

// The clip tools and the "Blend edges" section of an image layer. The shown
// backing is committed to the working copy in a frame without a held pointer
// button; a failing commit is reported once and its draft dropped.
void image_properties(model::Layer& layer, AppState& state, platform::GuiContext& gui, motion::MotionContext& motion,
                      const model::Layer& before);

}  // namespace app::lettering_ui
