#pragma once

#include <cstdint>
#include <span>

#include "app/context_ui/glass_menu.hpp"
#include "app/layers_ui/layer_folder.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::layers_ui {

// The rows of one open folder, each in an id scope of its own layer.
void folder_rows(std::span<const LayerRowItem> rows, AppState& state, platform::GuiContext& gui,
                 std::uint64_t chapter_id, const context_ui::MenuPaint& paint);

// One row: the eye toggle (which never selects), the name, which selects the
// layer, and the lock slot. A right click on any of them selects the layer
// and opens its object menu.
void layer_row(const LayerRowItem& row, AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

// Shows or hides a layer of the active chapter as one undo step.
void set_layer_visible(AppState& state, std::uint64_t layer_id, bool visible);

}  // namespace app::layers_ui
