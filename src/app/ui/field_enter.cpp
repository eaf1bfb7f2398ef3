/*
 * Detects a text field left with Enter: the item was deactivated this frame while Enter or keypad
 * Enter was pressed, not counting key repeats.
 */
#include "app/ui/field_enter.hpp"

#include <imgui.h>

namespace app::ui {

bool left_with_enter() {
    return ImGui::IsItemDeactivated() && (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
                                          ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false));
}

}  // namespace app::ui
