/*
 * Draws the seven section tabs on one row, 18 points apart horizontally. Clicking a tab writes it
 * into the caller's `section`.
 */
#include "app/characters_ui/character_section_tabs.hpp"

#include <imgui.h>

#include "app/motion/section_tab.hpp"

namespace app::characters_ui {

namespace {

constexpr float tab_spacing = 18.0f;

}  // namespace

void character_section_tabs(motion::MotionContext& motion, CharacterSection& section) {
    // Only the horizontal spacing changes; the vertical spacing stays as the current style has it.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {tab_spacing, ImGui::GetStyle().ItemSpacing.y});
    ImGui::PushID("character_section_tabs");
    bool first = true;
    for (const CharacterSection tab : character_sections) {
        // Every tab after the first stays on the same line.
        if (!first) ImGui::SameLine();
        first = false;
        // `section` changes immediately, so tabs drawn later in this loop already compare against
        // the newly chosen section.
        if (motion::section_tab(motion, section_label(tab), tab == section).clicked) section = tab;
    }
    ImGui::PopID();
    ImGui::PopStyleVar();
}

}  // namespace app::characters_ui
