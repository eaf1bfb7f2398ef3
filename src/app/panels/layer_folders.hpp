#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/context_ui/glass_menu.hpp"
#include "app/layers_ui/layer_rows.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The seven folders of the inspector's layer list, in their fixed order.
enum class LayerFolder : std::uint8_t { Text, Characters, Backgrounds, Images, Strokes, Shapes, Effects };

inline constexpr std::size_t layer_folder_count = 7;
inline constexpr std::array<std::string_view, layer_folder_count> layer_folder_names{
    "Bubbles & text", "Characters", "Backgrounds", "Images", "Brush strokes", "Shapes", "Effects"};

using LayerFolderRows = std::array<std::vector<layers_ui::LayerRow>, layer_folder_count>;

// The chapter's layers sorted into the folders, each keeping the chapter's
// order. An image goes by the kind of its asset, a character's reference
// image counting as Characters and a missing asset as Images.
[[nodiscard]] LayerFolderRows layer_folder_rows(const model::Story& story, const model::Chapter& chapter);

// A folder's open state, per story and chapter; open until closed.
[[nodiscard]] bool layer_folder_open(const AppState& state, std::uint64_t chapter_id, std::size_t folder);
void set_layer_folder_open(AppState& state, std::uint64_t chapter_id, std::size_t folder, bool open);

// A folder's header row: the arrow and the name with the count. True when clicked.
bool layer_folder_header(bool open, std::size_t folder, std::size_t count, motion::MotionContext& motion);

// The layer list under the inspector's section: the header, then the
// folders that hold layers ("No layers" for an empty chapter).
void layer_folders(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::panels
