#pragma once

#include <cstddef>

#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// Paging of the character list in `height` points: rows per page
// max(floor((height - 40) / 42), 1), and the pages that `matches` fill.
[[nodiscard]] std::size_t character_rows_per_page(float height);
[[nodiscard]] std::size_t character_page_count(std::size_t matches, std::size_t rows_per_page);

// The Characters tab while a character is selected: "‹ All characters",
// "+ Character" (disabled at the asset limit), the search field and the paged
// list of matching characters.
void characters_tab(AppState& state, motion::MotionContext& motion);

}  // namespace app::panels
