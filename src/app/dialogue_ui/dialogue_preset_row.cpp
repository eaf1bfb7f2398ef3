/*
 * Draws the preset picker of the dialogue setup: a label, a fixed-width combo showing the current
 * preset's name or "Choose preset", and in its popup one selectable row per preset with the name
 * painted over it. The rows are drawn first and the click is applied afterwards, so the caller's
 * preset id and `edited` change only once per frame and only when the choice differs.
 */
#include "app/dialogue_ui/dialogue_preset_row.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/text_labels.hpp"

namespace app::dialogue_ui {

namespace {

constexpr float combo_width = 220.0f;
constexpr float popup_width = 300.0f;

}  // namespace

void dialogue_preset_combo(std::uint64_t& preset_id, std::span<const model::BubblePreset> presets, bool& edited) {
    const float text_points = motion::text_points(motion::TextStyle::Body);
    std::uint64_t chosen = preset_id;
    for (const model::BubblePreset& preset : presets) {
        // Each row gets its preset's id pushed, which keeps the identical "##preset" labels apart.
        panels::push_record_id(preset.id);
        const float room = ImGui::GetContentRegionAvail().x;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        // The selectable has a hidden label and spans the whole row; the name is painted
        // separately at the saved position so it can be truncated to the row instead of widening
        // the popup.
        if (ImGui::Selectable("##preset", preset.id == preset_id, ImGuiSelectableFlags_None,
                              {room, ImGui::GetTextLineHeight()})) {
            chosen = preset.id;
        }
        const motion::LaidOutText shown =
            motion::lay_out_text(preset.name, text_points, motion::TextWrap::Truncate, room);
        motion::paint_text(*ImGui::GetWindowDrawList(), at, shown, motion::look::text);
        ImGui::PopID();
    }
    // Clicking the preset already chosen changes nothing and leaves `edited` as it was.
    if (chosen == preset_id) return;
    preset_id = chosen;
    edited = true;
}

void dialogue_preset_row(std::uint64_t& preset_id, std::span<const model::BubblePreset> presets, bool& edited) {
    ui::label("Preset");
    ImGui::SameLine();
    const auto current = std::ranges::find(presets, preset_id, &model::BubblePreset::id);
    const char* closed = current != presets.end() ? current->name.c_str() : "Choose preset";
    ImGui::SetNextItemWidth(combo_width);
    // The items take the popup's width, so long names are cut short rather than widening it.
    ImGui::SetNextWindowSizeConstraints({popup_width, 0.0f}, {FLT_MAX, FLT_MAX});
    if (ImGui::BeginCombo("##dialogue_preset", closed)) {
        dialogue_preset_combo(preset_id, presets, edited);
        ImGui::EndCombo();
    }
}

}  // namespace app::dialogue_ui
