/*
 * Lays out the edited character's sheet from top to bottom. The order is the quick prompt row, the
 * concept line, the group membership button, the section tabs with 5-point spaces around them, and
 * then the open section. The section body fills the rest of the region inside the fading pane.
 * Edits go into `edited` and `sheet`, and the row and the body report the workspace's follow-up
 * actions through `outputs`.
 */
#include "app/characters_ui/character_sheet.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/characters_ui/character_pane_reveal.hpp"
#include "app/characters_ui/character_section_body.hpp"
#include "app/characters_ui/character_section_tabs.hpp"
#include "app/characters_ui/quick_prompt_row.hpp"
#include "app/characters_ui/scrolled_text.hpp"
#include "app/groups_ui/group_membership.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"

namespace app::characters_ui {

namespace {

constexpr float around_tabs = 5.0f;

}  // namespace

void character_sheet(model::Asset& edited, AppState& state, CharacterSheetState& sheet, const platform::GuiContext& gui,
                     const context_ui::MenuPaint& paint, std::uint64_t character_id, SheetOutputs& outputs) {
    quick_prompt_row(paint, edited.name, state, sheet.section, character_id, outputs.copy_prompt,
                     outputs.history_step);
    ui::text_field("character_concept", edited.character.tagline,
                   {.hint = "Concept", .max_chars = max_sheet_text_chars});
    groups_ui::group_membership_button(state, paint, groups::GroupMemberKind::Character, character_id);
    ui::space(around_tabs);
    character_section_tabs(paint.motion, sheet.section);
    ui::space(around_tabs);

    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // The body runs from the cursor to the end of the available region. A negative room is clamped
    // to zero so the rect never inverts.
    const ImRect body(min, {min.x + std::max(room.x, 0.0f), min.y + std::max(room.y, 0.0f)});
    // The lambda captures by reference and runs during this call, inside the pane's child window.
    character_pane_reveal(paint.motion, body, character_id, sheet.section,
                          [&] { character_section_body(paint, sheet, state, edited, gui, outputs); });
}

}  // namespace app::characters_ui
