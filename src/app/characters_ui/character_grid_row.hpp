#pragma once

#include <cstddef>
#include <span>

#include "app/library_search/library_search.hpp"
#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::characters_ui {

// One page of the library panel's character list: rows of height 34 with the
// names ("Unnamed" for a blank one), the selected character highlighted; a
// click selects one as the gallery does.
void character_grid_row(std::span<const library_search::CharacterEntry> entries, std::size_t page,
                        std::size_t rows_per_page, AppState& state, motion::MotionContext& motion);

}  // namespace app::characters_ui
