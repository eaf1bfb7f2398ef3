#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The line the preset preview shows until the author types another.
inline constexpr const char* sample_dialogue = "I thought you might be here.";

}  // namespace app

namespace app::bubble_presets_ui {

enum class BubblePreviewMode : std::uint8_t { Fit, Phone };

// The Bubbles tab's preview page: which chapter it shows and the sample line.
struct PresetPreview {
    std::optional<std::uint64_t> chapter_id;
    std::string sample_text;
    BubblePreviewMode mode = BubblePreviewMode::Phone;
};

}  // namespace app::bubble_presets_ui
