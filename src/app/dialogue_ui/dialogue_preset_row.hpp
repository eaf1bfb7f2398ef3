#pragma once

#include <cstdint>
#include <span>

#include "model/story.hpp"

namespace app::dialogue_ui {

// "Preset" and the "dialogue_preset" combo box, reading "Choose preset" when
// no preset has `preset_id`. Choosing another preset sets `preset_id` and
// `edited`.
void dialogue_preset_row(std::uint64_t& preset_id, std::span<const model::BubblePreset> presets, bool& edited);

// The combo's items: every preset by name, cut short to the popup's width.
void dialogue_preset_combo(std::uint64_t& preset_id, std::span<const model::BubblePreset> presets, bool& edited);

}  // namespace app::dialogue_ui
