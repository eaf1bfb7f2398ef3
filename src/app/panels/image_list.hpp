#pragma once

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The Images tab: the search field, "+ Import" and the matching images as
// asset tiles in the scroll area "asset_list" ("No images" when none match).
void images_tab(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::panels
