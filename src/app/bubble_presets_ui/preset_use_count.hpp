#pragma once

#include <cstddef>
#include <cstdint>

#include "model/story.hpp"

namespace app::bubble_presets_ui {

// The Text layers, over all chapters, whose style links to the preset.
[[nodiscard]] std::size_t preset_use_count(const model::Story& story, std::uint64_t preset_id);

}  // namespace app::bubble_presets_ui
