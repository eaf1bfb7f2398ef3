#pragma once

#include <cstdint>

#include "app/reader_ui/reader_state.hpp"

namespace app::reader_ui {

// The page width in points: the width's base (360 or 420), narrowed to the
// available width less 24, but never below 80.
[[nodiscard]] float reader_page_width(ReaderWidth width, float available_width);

// Points per chapter pixel; a chapter width of 0 counts as 1.
[[nodiscard]] float reader_scale(float page_width, std::uint32_t chapter_width);

}  // namespace app::reader_ui
