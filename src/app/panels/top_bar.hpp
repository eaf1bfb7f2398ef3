#pragma once

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app {

// The top bar's body: "File", then "Inkvale" on the start screen and the
// settings page, else "+ New", the story title, the unsaved mark and the
// actions at the right end.
void top_bar(AppState& state, platform::GuiContext& gui);

}  // namespace app

namespace app::panels {

// Width of the story title's box for the room left in the row.
[[nodiscard]] float title_box_width(float remaining_width);

// "Style", the copy button, "Save" and "Export", laid out from `right_end`
// leftwards and centred on the row from `top`, `height` tall.
void top_bar_actions(AppState& state, const context_ui::MenuPaint& paint, float right_end, float top, float height);

}  // namespace app::panels
