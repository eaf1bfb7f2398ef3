#pragma once

#include <cstdint>

#include "app/motion/motion_context.hpp"

namespace app::bubble_presets_ui {

enum class PresetTab : std::uint8_t { Style, Text, Bubble };

// The tab the preset shows, remembered for the run under ("appearance_tab",
// preset id); Style until one is chosen.
[[nodiscard]] PresetTab remembered_tab(const ui_memory::UiMemory& memory, std::uint64_t preset_id);

// The "Style", "Text" and "Bubble" tabs in one row; a click switches the
// preset's remembered tab. Returns the tab to show.
PresetTab preset_tab_bar(motion::MotionContext& motion, std::uint64_t preset_id);

}  // namespace app::bubble_presets_ui
