/*
 * Draws the Bubbles tab: a button that adds a preset, then a scrolling list with one selectable
 * row per bubble preset showing its name and use count. bubbles_tab first resolves the highlighted
 * preset. It then gathers the rows into a vector and calls preset_row for each inside an id scope
 * keyed by the record id, so rows with equal names stay distinct. A left or right click on a row
 * makes it the selected preset, and the row's context menu holds the preset menu.
 */
#include "app/panels/preset_list.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/new_bubble_preset.hpp"
#include "app/bubble_presets_ui/preset_use_count.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/preset_menu.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/selectable_row.hpp"
#include "app/panels/record_id.hpp"
#include "app/panels/secondary_click.hpp"

namespace app::panels {

namespace {

constexpr float preset_list_row_height = 34.0f;

}  // namespace

std::optional<std::uint64_t> highlighted_preset(const AppState& state) {
    const auto& presets = state.story.bubble_presets;
    if (presets.empty()) return std::nullopt;
    // A selected id that no longer names any preset falls through to the first preset.
    if (state.selected_preset &&
        std::ranges::find(presets, *state.selected_preset, &model::BubblePreset::id) != presets.end()) {
        return state.selected_preset;
    }
    return presets.front().id;
}

// A preset named Shout used 3 times reads "Shout  ·  3".
std::string preset_row_label(const PresetRow& row) { return fmt::format("{}  ·  {}", row.name, row.uses); }

void bubbles_tab(AppState& state, const context_ui::MenuPaint& paint) {
    const auto highlighted = highlighted_preset(state);
    if (!highlighted) return;
    if (motion::primary_button(paint.motion, "+ Preset").clicked) bubble_presets_ui::new_bubble_preset(state, false);

    // The rows are copied out first, so the drawing loop reads its own vector even when a row's
    // menu edits the story.
    std::vector<PresetRow> rows;
    for (const model::BubblePreset& preset : state.story.bubble_presets) {
        rows.push_back({preset.name, preset.id, bubble_presets_ui::preset_use_count(state.story, preset.id)});
    }
    ImGui::BeginChild("bubble_preset_list", {0.0f, 0.0f}, false);
    const ui_memory::Key list = motion::row_list("preset_rows");
    for (const PresetRow& row : rows) {
        panels::push_record_id(row.id);
        preset_row(list, row, *highlighted, state, paint);
        ImGui::PopID();
    }
    ImGui::EndChild();
}

void preset_row(ui_memory::Key list, const PresetRow& row, std::uint64_t highlighted, AppState& state,
                const context_ui::MenuPaint& paint) {
    const motion::Response response = motion::selectable_row(paint.motion, list, preset_row_label(row),
                                                             row.id == highlighted, preset_list_row_height);
    // The right click selects too, so the context menu opens over the row that is now highlighted.
    if (response.clicked || secondary_clicked(response)) state.selected_preset = row.id;
    context_ui::context_menu(state, paint, response, [&] { context_ui::preset_menu(state, paint.motion, row.id); });
}

}  // namespace app::panels
