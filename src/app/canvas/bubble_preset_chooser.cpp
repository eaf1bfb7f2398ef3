/*
 * Draws the Bubble tool's preset chooser and writes the result back to selected_preset every
 * frame, so a stale or missing choice settles on whatever shown_preset falls back to.
 */
#include "app/canvas/bubble_preset_chooser.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/shown_preset.hpp"
#include "app/lettering_ui/text_properties.hpp"
#include "app/motion/motion_button.hpp"

namespace app::canvas {

namespace {

constexpr float combo_width = 180.0f;

}  // namespace

void preset_chooser_items(const model::Story& story, std::optional<std::uint64_t>& shown) {
    lettering_ui::preset_choices(story, shown);
}

void bubble_preset_chooser(AppState& state, motion::MotionContext& motion) {
    ImGui::Dummy({16.0f, 0.0f});
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Preset");
    ImGui::SameLine();

    const model::BubblePreset* preset = bubble_presets_ui::shown_preset(state);
    std::optional<std::uint64_t> shown = preset ? std::optional(preset->id) : std::nullopt;
    ImGui::SetNextItemWidth(combo_width);
    // Without any presets the closed combo reads "Choose a preset".
    if (ImGui::BeginCombo("##new_bubble_preset", preset ? preset->name.c_str() : "Choose a preset")) {
        preset_chooser_items(state.story, shown);
        ImGui::EndCombo();
    }
    // Written whether or not the combo opened, so a vanished selection becomes the first preset's
    // id, or none when the story has no presets.
    state.selected_preset = shown;

    ImGui::SameLine();
    if (motion::show(motion::motion_button("Bubbles"), motion).clicked) state.library_tab = LibraryTab::Bubbles;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Edit this story’s bubble presets");
}

}  // namespace app::canvas
