#pragma once

#include <cstddef>
#include <span>

#include "app/library_search/library_search.hpp"
#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::characters_ui {

// The entries of one page: rows of height 34 with the names ("Unnamed" for a
// blank one), the selected character highlighted; a click selects one (a
// newly selected character starts with an empty scene text).
void character_list_page(std::span<const library_search::CharacterEntry> entries, std::size_t page,
                         std::size_t rows_per_page, AppState& state, motion::MotionContext& motion);

}  // namespace app::characters_ui
