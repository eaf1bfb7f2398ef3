/*
 * Draws the soft-backing controls of an image clip: an enable checkbox and, while it is on, the
 * colour, a scene-match button and four sliders. Every edit goes into the passed BackingSettings;
 * nothing is committed to the layer here.
 */
#include "app/lettering_ui/backing_controls.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/app_state.hpp"
#include "app/appearance/color.hpp"
#include "app/cutout_ui/start_scene_match.hpp"
#include "app/lettering_ui/property_widgets.hpp"

namespace app::lettering_ui {

void backing_sliders(model::BackingSettings& backing, float slider_width) {
    int opacity = appearance::opacity_percent(backing.color.a);
    // Alpha is edited as a whole percent and written back only when the slider moves, so an
    // untouched slider keeps the exact alpha.
    if (int_slider("Opacity", opacity, 0, 100, "%d%%", slider_width)) backing.color.a = appearance::alpha_from_percent(static_cast<float>(opacity));
    int_slider("Reach", backing.reach, 0, 512, "%d px", slider_width);
    int_slider("Softness", backing.softness, 0, 100, "%d%%", slider_width);
    int_slider("Small gaps", backing.gaps, 0, 128, "%d px", slider_width);
}

void backing_colour_row(model::BackingSettings& backing, AppState& state, platform::GuiContext& gui,
                        std::uint64_t layer_id) {
    opaque_colour_button("backing_colour", backing.color);
    ImGui::SameLine();
    // "Match scene" stays disabled while state.background_job holds a job.
    ImGui::BeginDisabled(state.background_job.has_value());
    if (ImGui::SmallButton("Match scene")) cutout_ui::start_scene_match(state, gui, layer_id, true);
    ImGui::EndDisabled();
}

void backing_controls(model::BackingSettings& backing, AppState& state, platform::GuiContext& gui,
                      std::uint64_t layer_id) {
    ImGui::Checkbox("Soft backing", &backing.enabled);
    if (!backing.enabled) return;
    backing_colour_row(backing, state, gui, layer_id);
    // The sliders get the width left after a 146 px label column, kept within 42..80 px: a 200 px
    // region gives 54 px.
    const float width = std::clamp(ImGui::GetContentRegionAvail().x - 146.0f, 42.0f, 80.0f);
    ImGui::PushID("backing_controls");
    // Scopes the slider IDs per layer, so two layers' sliders never share drag state.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(layer_id)));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8.0f, 6.0f});
    backing_sliders(backing, width);
    ImGui::PopStyleVar();
    ImGui::PopID();
    ImGui::PopID();
}

}  // namespace app::lettering_ui
