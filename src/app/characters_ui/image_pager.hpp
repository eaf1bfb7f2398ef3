#pragma once

#include <cstddef>

#include "app/motion/motion_context.hpp"

namespace app::characters_ui {

// "‹", the page number of the count ("2 / 3") and "›", 26 points high. The
// index is kept within the pages; each arrow moves it one page.
void image_pager(std::size_t& page, std::size_t page_count, motion::MotionContext& motion);

}  // namespace app::characters_ui
