#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/motion_context.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::layers_ui {

// One layer as the layer list shows it, copied from the chapter every frame.
struct LayerRow {
    std::string name;
    std::uint64_t id = 0;
    bool visible = true;
    bool locked = false;
};

// The rows of one layer folder: a show/hide toggle and the name, which
// selects the layer when clicked and opens the layer's actions on a right click.
void layer_rows(std::span<const LayerRow> rows, AppState& state, platform::GuiContext& gui, std::uint64_t chapter_id,
                const context_ui::MenuPaint& paint);

// Shows or hides a layer of the active chapter as one undo step.
void set_layer_visible(AppState& state, std::uint64_t layer_id, bool visible);

}  // namespace app::layers_ui
