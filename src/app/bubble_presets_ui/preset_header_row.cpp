/*
 * Draws the inspector's top row: the preset's name field and its "…" menu. The name is edited in a
 * buffer in `preset_name_edit` that lasts across frames. Each frame, a name that is not blank goes
 * into `working`. Menu picks are only flagged in `request` for the caller.
 */
#include "app/bubble_presets_ui/preset_header_row.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/preset_menu.hpp"
#include "app/bubble_presets_ui/preset_use_count.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/ui/text_field.hpp"
#include "base/trim.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr std::size_t max_name_chars = 1024;
constexpr float menu_button_room = 42.0f;
constexpr float min_name_width = 80.0f;

}  // namespace

void preset_header_row(AppState& state, const context_ui::MenuPaint& paint, const model::BubblePreset& stored,
                       model::BubblePreset& working, PresetMenuRequest& request) {
    auto& edit = state.preset_name_edit;
    // The buffer is kept while the same preset is shown and reloaded from the stored name when the
    // preset changes.
    if (!edit || edit->preset_id != stored.id) edit = PresetNameEdit{stored.id, stored.name};

    const float width = std::max(ImGui::GetContentRegionAvail().x - menu_button_room, min_name_width);
    // An ID per preset, so field state such as the cursor does not carry over between presets.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(stored.id)));
    ui::text_field("preset_name", edit->text, {.hint = "Preset name", .width = width, .max_chars = max_name_chars});
    const bool left_field = ImGui::IsItemDeactivated();
    ImGui::PopID();
    // Any name that is not blank is taken on every keystroke, not only on leaving the field.
    if (!base::is_blank(edit->text)) {
        working.name = edit->text;
    } else if (left_field) {
        // A blank name is only put back when the field is left, so it can stay blank while being
        // retyped.
        edit->text = stored.name;
    }

    ImGui::SameLine();
    // The use count is passed to the menu, which receives whether any layer uses the preset.
    const bool in_use = preset_use_count(state.story, stored.id) > 0;
    ImGui::PushID("preset_menu");
    // The menu only sets flags; duplicate and remove run after the inspector has committed.
    context_ui::menu_button(paint, "…", std::nullopt, [&] {
        preset_menu(paint.motion, request.duplicate, in_use, state.story.bubble_presets, request.remove);
    });
    ImGui::PopID();
}

}  // namespace app::bubble_presets_ui
