#pragma once

#include <cstddef>

#include "app/motion/motion_context.hpp"
#include "model/lettering.hpp"

namespace app::bubble_presets_ui {

// Whether the preset letters in the built-in style's font and case
// ("Webtoon Classic" only in upper case).
[[nodiscard]] bool matches_builtin_style(const model::BubblePreset& preset, std::size_t style_index);

// Gives the preset the built-in style's font, case, line spacing and padding
// (scaled to the preset's text size, at most 256), centred modern layout.
// Shape, colours, sizes and the bubble flag stay.
void apply_builtin_style(model::BubblePreset& preset, std::size_t style_index);

// One 40-point row per built-in style, its name in its own lettering font;
// a click applies the style to `preset`.
void builtin_style_rows(motion::MotionContext& motion, model::BubblePreset& preset);

}  // namespace app::bubble_presets_ui
