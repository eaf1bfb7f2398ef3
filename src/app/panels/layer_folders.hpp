#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/context_ui/glass_menu.hpp"
#include "app/layers_ui/layer_folder.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

using LayerFolderRows = std::array<std::vector<layers_ui::LayerRowItem>, layers_ui::layer_folder_count>;

// The chapter's layers sorted into the folders, each listing the top-most
// layer first (the reverse of drawing order). An image goes by the kind of its asset, a character's reference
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
