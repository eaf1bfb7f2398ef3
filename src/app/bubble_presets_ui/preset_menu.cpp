/*
 * Draws the body of a preset's menu and only reports clicks through the two out-flags; duplicating
 * or deleting is left to the caller.
 */
#include "app/bubble_presets_ui/preset_menu.hpp"

#include <imgui.h>

#include "app/context_ui/menu_item.hpp"

namespace app::bubble_presets_ui {

const char* delete_blocked_reason(bool in_use) {
    return in_use ? "This preset is still in use." : "Keep at least one preset in the story.";
}

void preset_menu(motion::MotionContext& motion, bool& duplicate, bool in_use,
                 std::span<const model::BubblePreset> presets, bool& remove) {
    if (context_ui::menu_item(motion, "Duplicate").clicked) duplicate = true;
    // Delete needs an unused preset and at least one other, so a story never loses its last
    // preset; a single unused preset stays blocked.
    const bool deletable = !in_use && presets.size() > 1;
    if (context_ui::menu_item(motion, "Delete", deletable).clicked) remove = true;
    if (!deletable && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("%s", delete_blocked_reason(in_use));
    }
}

}  // namespace app::bubble_presets_ui
