#pragma once

#include <cstdint>

#include "app/motion/motion_context.hpp"
#include "model/lettering.hpp"

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// A click of the toolbar, carried out once the preview has been drawn: undo
// and redo replace the story the preview is drawing from.
enum class ToolbarRequest : std::uint8_t { None, Use, Undo, Redo };

// "Undo", "Redo" and the primary "Use", ending at the row's right edge.
[[nodiscard]] ToolbarRequest preview_toolbar(const AppState& state, motion::MotionContext& motion);

// Takes the preset to the chapter canvas: the Bubble tool places bubbles of
// it, and the status line names it.
void use_preset(AppState& state, const model::BubblePreset& preset);

void run_toolbar_request(AppState& state, ToolbarRequest request, const model::BubblePreset& preset);

}  // namespace app::bubble_presets_ui
