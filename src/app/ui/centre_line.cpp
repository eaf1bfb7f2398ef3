/*
 * Sets the cursor's y so the next item is centred in a row; an item taller than the row starts at
 * the row's top.
 */
#include "app/ui/centre_line.hpp"

#include <imgui.h>

#include <algorithm>

namespace app::ui {

void centre_on(float row_top, float row_height, float item_height) {
    ImGui::SetCursorPosY(row_top + std::max(row_height - item_height, 0.0f) * 0.5f);
}

}  // namespace app::ui
