#pragma once

#include <functional>
#include <string_view>

#include "app/ui_memory/ui_memory.hpp"

namespace app::canvas {

// Draws `body` as one group on the current row, ending at the window's right
// content edge (never left of the cursor). The group's width is known only
// once drawn, so it is kept in `memory` under `id` for the next frame.
void right_aligned(ui_memory::UiMemory& memory, std::string_view id, const std::function<void()>& body);

}  // namespace app::canvas
