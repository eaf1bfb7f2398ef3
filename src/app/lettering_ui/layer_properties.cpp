/*
 * Dispatches the selected layer's property controls by the layer's kind, all inside one disabled
 * block when the layer is not editable. Text layers take their own path with a fresh snapshot of
 * the working layer. Every other kind gets the "Position & size" section, then the controls for
 * its kind.
 */
#include "app/lettering_ui/layer_properties.hpp"

#include <imgui.h>

#include <algorithm>
#include <variant>

#include "app/app_state.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "app/lettering_ui/effect_controls.hpp"
#include "app/lettering_ui/image_properties.hpp"
#include "app/lettering_ui/position_and_size.hpp"
#include "app/lettering_ui/property_widgets.hpp"
#include "app/lettering_ui/text_properties.hpp"

namespace app::lettering_ui {

namespace {

void stroke_controls(model::Stroke& stroke) {
    colour_button("color", stroke.color);
    // Same width rule as the effect sliders: 145 px reserved, kept within 55..100 px.
    float_slider("Brush size", stroke.size, 1.0f, 100.0f, "%.0f",
                 std::clamp(ImGui::GetContentRegionAvail().x - 145.0f, 55.0f, 100.0f));
}

}  // namespace

void layer_properties(bool editable, model::Layer& layer, AppState& state, const model::Layer& before,
                      motion::MotionContext& motion, platform::GuiContext& gui) {
    const context_ui::MenuPaint paint{motion, state.glass_arena};
    ImGui::BeginDisabled(!editable);
    if (std::holds_alternative<model::Text>(layer.kind)) {
        // A copy of the working layer before this frame's text edits, unlike `before`, which is
        // the stored layer.
        const model::Layer start = layer;
        text_properties(layer, state, paint, start);
        // Ends the disabled block before the early return, so BeginDisabled and EndDisabled stay
        // paired.
        ImGui::EndDisabled();
        return;
    }
    // The section is open by default.
    if (section("Position & size", state.ui_memory, ui_memory::key("position_and_size", layer.id), true)) {
        position_and_size(layer);
    }
    if (auto* effect = std::get_if<model::Effect>(&layer.kind)) effect_controls(*effect, layer.id, state, gui, motion);
    if (std::holds_alternative<model::Image>(layer.kind)) image_properties(layer, state, gui, motion, before);
    if (auto* stroke = std::get_if<model::Stroke>(&layer.kind)) stroke_controls(*stroke);
    if (auto* shape = std::get_if<model::Shape>(&layer.kind)) colour_button("color", shape->color);
    ImGui::EndDisabled();
}

}  // namespace app::lettering_ui
