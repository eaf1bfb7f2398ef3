/*
 * Draws the controls of an effect layer, choosing the Glint, Motion or Wind controls by the
 * variant's active alternative. All sliders share one width computed from the space left. The
 * foldable Smear and Line sections keep their open state in state.ui_memory under keys built from
 * the story generation and the layer id, so each layer remembers its own.
 */
#include "app/lettering_ui/effect_controls.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <array>

#include "app/app_state.hpp"
#include "app/healing_ui/smear_controls.hpp"
#include "app/lettering_ui/property_widgets.hpp"

namespace app::lettering_ui {

namespace {

// These are the ray counts offered; a stored count not in this list shows no selection.
constexpr std::array<std::uint8_t, 3> ray_counts{4, 6, 8};

// Reserves 145 px for the labels and keeps the slider within 55..100 px: 220 px available gives 75
// px.
float effect_slider_width() { return std::clamp(ImGui::GetContentRegionAvail().x - 145.0f, 55.0f, 100.0f); }

void glint_controls(model::Glint& glint, float width) {
    colour_button("color", glint.color);
    float_slider("Angle", glint.angle, -180.0f, 180.0f, "%.0f°", width);
    float_slider("Glow", glint.glow, 0.0f, 1.0f, "%.2f", width);
    glint_rays(glint);
}

void motion_controls(model::Motion& lines, AppState& state, platform::GuiContext& gui, motion::MotionContext& motion,
                     float width, ui_memory::Key key) {
    colour_button("color", lines.color);
    float_slider("Direction", lines.angle, -180.0f, 180.0f, "%.0f°", width);
    float_slider("Reach", lines.length, 0.05f, 1.0f, "%.2f", width);
    int_slider("Lines", lines.density, 4, 128, "%d", width);
    // Closed by default; the open state is stored under a child of the layer's key.
    if (section("Smear", state.ui_memory, ui_memory::child(key, "smear"), false)) {
        healing_ui::smear_controls(lines, state, gui, motion);
    }
}

void wind_controls(model::Wind& wind, AppState& state, float width, ui_memory::Key key) {
    colour_button("color", wind.color);
    float_slider("Direction", wind.angle, -180.0f, 180.0f, "%.0f°", width);
    float_slider("Curve", wind.curve, -1.0f, 1.0f, "%.2f", width);
    float_slider("Length", wind.length, 0.05f, 1.0f, "%.2f", width);
    int_slider("Density", wind.density, 4, 128, "%d", width);
    if (section("Line", state.ui_memory, ui_memory::child(key, "line"), false)) wind_line_width(wind, width);
}

}  // namespace

void glint_rays(model::Glint& glint) {
    for (std::size_t i = 0; i < ray_counts.size(); ++i) {
        if (i != 0) ImGui::SameLine();
        const std::string label = fmt::format("{} rays", ray_counts[i]);
        const ImVec2 size = ImGui::CalcTextSize(label.c_str());
        // Each label is a selectable sized to its own text, so all three fit on one line; clicking
        // the current count leaves it unchanged.
        if (ImGui::Selectable(label.c_str(), glint.rays == ray_counts[i], ImGuiSelectableFlags_None, size)) {
            glint.rays = ray_counts[i];
        }
    }
}

void wind_line_width(model::Wind& wind, float slider_width) {
    float_slider("Width", wind.thickness, 0.1f, 12.0f, "%.1f", slider_width);
}

void effect_controls(model::Effect& effect, std::uint64_t layer_id, AppState& state, platform::GuiContext& gui,
                     motion::MotionContext& motion) {
    const float width = effect_slider_width();
    const ui_memory::Key key = ui_memory::key("effect_sections", state.story_generation, layer_id);
    // Only one of these three lookups can succeed for a given effect.
    if (auto* glint = std::get_if<model::Glint>(&effect.effect)) glint_controls(*glint, width);
    if (auto* lines = std::get_if<model::Motion>(&effect.effect)) motion_controls(*lines, state, gui, motion, width, key);
    if (auto* wind = std::get_if<model::Wind>(&effect.effect)) wind_controls(*wind, state, width, key);
}

}  // namespace app::lettering_ui
