#pragma once

#include <cstddef>

#include "app/motion/motion_context.hpp"

namespace app::characters_ui {

// "‹", the position of the count ("2 / 5") and "›" in a row 26 points high,
// centred in the region's rest. The index is first clamped to the list (0 for
// an empty one); each arrow moves it by one and is disabled at its end.
void image_pager(std::size_t& index, std::size_t count, motion::MotionContext& motion);

// The pager's row at the layout cursor, for an index already inside the list,
// and the width it takes.
void pager_buttons(std::size_t& index, std::size_t count, motion::MotionContext& motion);
[[nodiscard]] float pager_width(std::size_t index, std::size_t count);

}  // namespace app::characters_ui
