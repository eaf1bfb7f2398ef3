#pragma once

#include <cstdint>

namespace app {

// The line the preset preview shows until the author types another.
inline constexpr const char* sample_dialogue = "I thought you might be here.";

}  // namespace app

namespace app::bubble_presets_ui {

// How the Bubbles tab previews a preset: fitted into the pane, or at phone
// size for a chapter's resolution.
enum class BubblePreviewMode : std::uint8_t { Fit, Phone };

}  // namespace app::bubble_presets_ui
