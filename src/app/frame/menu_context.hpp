#pragma once

#include <cstdint>

#include "app/panels/library_tab.hpp"

namespace app {

struct AppState;

// What an open context menu was opened in; when any of it changes, open menus close.
struct MenuContext {
    std::uint64_t story_generation = 0;
    std::uint64_t active_chapter_id = 0;
    bool settings_open = false;
    bool start_screen = false;
    LibraryTab library_tab = LibraryTab::Chapters;
    bool busy = false;

    friend bool operator==(const MenuContext&, const MenuContext&) = default;
};

[[nodiscard]] MenuContext current_menu_context(const AppState& state);

}  // namespace app
