#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app::layers_ui {

// The folders of the layer list, in their fixed order.
enum class LayerFolder : std::uint8_t { BubblesAndText, Characters, Backgrounds, Images, BrushStrokes, Shapes, Effects };

inline constexpr std::size_t layer_folder_count = 7;
inline constexpr std::array<std::string_view, layer_folder_count> layer_folder_labels{
    "Bubbles & text", "Characters", "Backgrounds", "Images", "Brush strokes", "Shapes", "Effects"};

// One layer as the list shows it, copied from the chapter every frame.
struct LayerRowItem {
    std::string name;
    std::uint64_t id = 0;
    bool visible = true;
    bool locked = false;
};

}  // namespace app::layers_ui
