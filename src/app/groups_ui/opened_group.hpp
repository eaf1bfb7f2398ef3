#pragma once

#include <cstddef>
#include <cstdint>

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::groups_ui {

inline constexpr std::size_t max_group_description_chars = 20'000;

// The editor of the stored group `group_id`: header, tabs and the chosen
// tab on a working copy, stored at the end of the frame when it changed.
void opened_group(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                  std::uint64_t group_id);

}  // namespace app::groups_ui
