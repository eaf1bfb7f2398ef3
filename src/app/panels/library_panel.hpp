#pragma once

#include <array>
#include <string_view>

#include "app/context_ui/glass_menu.hpp"
#include "app/icons/icon.hpp"
#include "app/panels/library_tab.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

inline constexpr float library_panel_width = 200.0f;

// One row of the library's tab list.
struct LibraryTabRow {
    std::string_view label;
    LibraryTab tab;
    icons::Icon icon;
};

inline constexpr std::array<LibraryTabRow, 7> library_tab_rows{{
    {"Chapters", LibraryTab::Chapters, icons::Icon::Chapters},
    {"Bubbles", LibraryTab::Bubbles, icons::Icon::Bubble},
    {"Characters", LibraryTab::Characters, icons::Icon::Characters},
    {"Locations", LibraryTab::Locations, icons::Icon::Locations},
    {"Groups", LibraryTab::Groups, icons::Icon::Groups},
    {"Timeline", LibraryTab::Timeline, icons::Icon::Timeline},
    {"Images", LibraryTab::Images, icons::Icon::Images},
}};

// What a click on a tab row does: the tab opens (entering Locations from
// another tab shows its gallery), the settings page closes, and the selected
// asset and the search text are cleared, also for the tab already open.
void open_library_tab(AppState& state, LibraryTab tab);

// The side panel "library" at the left, 200 points wide, every frame but on
// the start screen.
void show_library_panel(AppState& state, platform::GuiContext& gui);

// The panel's contents: the tab list, "Settings" and the open tab's list.
void library_panel(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::panels
