/*
 * Draws the character sheet's first row: a large-font name field, the prompt-kind combo, "Angle",
 * a copy-prompt button and the "•••" menu with history and style actions. The name field is sized
 * from the width the other controls need, and each later control is centred on the name field's
 * height. Results leave through references: the kind goes into state, picking Scene switches the
 * sheet section, and copy_prompt and history_step carry requests back.
 */
#include "app/characters_ui/quick_prompt_row.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>

#include "app/app_state.hpp"
#include "app/characters_ui/character_more_menu.hpp"
#include "app/characters_ui/more_menu_button.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "app/motion/copy_button.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/centre_line.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"

namespace app::characters_ui {

namespace {

using characters::CharacterPromptKind;

constexpr float quick_prompt_row_name_points = 23.0f;
constexpr float prompt_name_reserve = 370.0f;
constexpr float min_prompt_name_width = 120.0f;
constexpr float kind_width = 104.0f;

constexpr std::array<CharacterPromptKind, 4> prompt_kinds{CharacterPromptKind::Portrait,
                                                          CharacterPromptKind::Turnaround,
                                                          CharacterPromptKind::Expressions, CharacterPromptKind::Scene};

// What the row's controls after the name take, their spacing included.
float actions_width() {
    // Sums the fixed 104-point combo, the sizes menu_button_size gives for the "Angle", "Copy
    // prompt" and "•••" labels, and three spacings between the four controls.
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    return kind_width + context_ui::menu_button_size("Angle").x + context_ui::menu_button_size("Copy prompt").x +
           context_ui::menu_button_size("•••").x + 3.0f * spacing;
}

// The region minus 370, at least 120, then capped by room_before the controls and kept at least 1;
// in a narrow window the cap wins over the 120 minimum.
void name_field(std::string& name) {
    // The field gives way to the controls after it in a narrow window.
    const float width =
        std::max(std::min(std::max(ImGui::GetContentRegionAvail().x - prompt_name_reserve, min_prompt_name_width),
                          ui::room_before(actions_width())),
                 1.0f);
    // The 23-point font is pushed around the field only, which makes it the row's tallest item.
    ImGui::PushFont(fonts::ui_font(quick_prompt_row_name_points));
    ui::text_field("character_name", name,
                   {.hint = "Character name", .width = width, .max_chars = max_character_name_chars});
    ImGui::PopFont();
}

// Opens the camera dialog from the camera this character had last.
void open_camera(AppState& state, std::uint64_t character_id) {
    // Remembered cameras are keyed by story generation and character id.
    const ui_memory::Key key = ui_memory::key("character_camera", state.story_generation, character_id);
    const CharacterCamera* remembered = ui_memory::find<CharacterCamera>(state.ui_memory, key);
    // Without a remembered camera the dialog starts from a default CharacterCamera.
    state.character_camera = CharacterCameraDialog{character_id, remembered ? *remembered : CharacterCamera{}};
}

}  // namespace

std::string_view prompt_kind_label(CharacterPromptKind kind) {
    switch (kind) {
        case CharacterPromptKind::Portrait:
            return "Portrait";
        case CharacterPromptKind::Turnaround:
            return "Turnaround";
        case CharacterPromptKind::Expressions:
            return "Expressions";
        case CharacterPromptKind::Scene:
            return "Scene";
    }
    // Reached only by a value outside the four enumerators; the label is then empty.
    return {};
}

bool quick_prompt_kind_combo(CharacterPromptKind& kind) {
    bool chosen = false;
    for (const CharacterPromptKind item : prompt_kinds) {
        // Copied into a std::string so Selectable gets a NUL-terminated label.
        const std::string label(prompt_kind_label(item));
        if (ImGui::Selectable(label.c_str(), item == kind)) {
            kind = item;
            chosen = true;
        }
    }
    return chosen;
}

void quick_prompt_row(const context_ui::MenuPaint& paint, std::string& name, AppState& state, CharacterSection& section,
                      std::uint64_t character_id, bool& copy_prompt, int& history_step) {
    // Each later control is centred from this top and the name field's height.
    const float top = ImGui::GetCursorPosY();
    name_field(name);
    // The other controls line up with the taller name field.
    const float row_height = ImGui::GetItemRectSize().y;

    ImGui::SameLine();
    ui::centre_on(top, row_height, ImGui::GetFrameHeight());
    // Read before the combo, so only a change into Scene this frame switches the section; staying
    // on Scene leaves the chosen tab alone.
    const bool was_scene = state.quick_prompt_kind == CharacterPromptKind::Scene;
    ImGui::SetNextItemWidth(kind_width);
    const std::string shown(prompt_kind_label(state.quick_prompt_kind));
    if (ImGui::BeginCombo("##quick_prompt_kind", shown.c_str())) {
        quick_prompt_kind_combo(state.quick_prompt_kind);
        ImGui::EndCombo();
    }
    if (!was_scene && state.quick_prompt_kind == CharacterPromptKind::Scene) section = CharacterSection::Prompt;

    ImGui::SameLine();
    ui::centre_on(top, row_height, ImGui::GetFrameHeight());
    if (motion::show(motion::motion_button("Angle"), paint.motion).clicked) open_camera(state, character_id);

    ImGui::SameLine();
    ui::centre_on(top, row_height, ImGui::GetFrameHeight());
    const ui_memory::Key copy_id = ui_memory::key("copy_prompt", state.story_generation, character_id);
    if (motion::copy_prompt_button(paint.motion, copy_id, true).clicked) copy_prompt = true;

    ImGui::SameLine();
    ui::centre_on(top, row_height, ImGui::GetFrameHeight());
    // Read here so the menu body only captures plain flags.
    const bool can_undo = !state.undo.empty();
    const bool can_redo = !state.redo.empty();
    more_menu_button(paint, "character_more", [&] {
        character_more_menu(paint.motion, state.style_window_open, can_undo, can_redo, history_step);
    });
    // The next row starts below the full row height plus spacing, even if the last control left
    // the cursor higher.
    ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), top + row_height + ImGui::GetStyle().ItemSpacing.y));
}

}  // namespace app::characters_ui
