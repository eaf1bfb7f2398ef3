/*
 * Draws the layer inspector card's controls straight onto a layer reference. The eye and lock
 * toggles flip their fields at once, the name field is disabled while locked, and every kind
 * except Text gets an opacity row. No undo step is recorded and no dirty flag is set here.
 */
#include "app/layers_ui/layer_card_contents.hpp"

#include <imgui.h>

#include <variant>

#include "app/icons/icon_button.hpp"
#include "app/panels/inspector_layer.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "model/validate_story.hpp"

namespace app::layers_ui {

namespace {

constexpr float toggle_size = 24.0f;
constexpr float opacity_gap = 4.0f;

}  // namespace

void layer_card_contents(model::Layer& layer, AppState&, motion::MotionContext& motion) {
    const icons::Icon eye = layer.visible ? icons::Icon::Eye : icons::Icon::EyeOff;
    if (icons::icon_button(motion, eye, false, layer.visible ? "Hide" : "Show", toggle_size).clicked) {
        layer.visible = !layer.visible;
    }
    ImGui::SameLine(0.0f, 4.0f);
    const icons::Icon lock = layer.locked ? icons::Icon::Locked : icons::Icon::Unlocked;
    if (icons::icon_button(motion, lock, layer.locked, layer.locked ? "Unlock" : "Lock", toggle_size).clicked) {
        layer.locked = !layer.locked;
    }
    ImGui::SameLine(0.0f, 8.0f);
    // Only the name is disabled; the toggles stay live, so a locked layer can still be hidden or
    // unlocked.
    ImGui::BeginDisabled(layer.locked);
    ui::text_field("layer_name", layer.name, {.hint = "Layer name", .max_bytes = model::max_name_bytes});
    ImGui::EndDisabled();
    if (!std::holds_alternative<model::Text>(layer.kind)) {
        ui::space(opacity_gap);
        // The first argument enables the row, so a locked layer shows its opacity without letting
        // it change.
        panels::opacity_row(!layer.locked, layer.opacity);
    }
}

}  // namespace app::layers_ui
