/*
 * Draws a layer's header: a larger name field, then eye and lock toggles on the same line, and
 * below them the opacity row for every kind except Text. Edits go straight to the layer reference.
 * The spacing push comes first and is popped last, so it covers the toggles too, while font and
 * padding cover only the name field.
 */
#include "app/layers_ui/layer_header.hpp"

#include <imgui.h>

#include <algorithm>
#include <variant>

#include "app/fonts/ui_fonts.hpp"
#include "app/icons/icon_button.hpp"
#include "app/panels/inspector_layer.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "model/validate_story.hpp"

namespace app::layers_ui {

namespace {

constexpr float header_item_gap = 3.0f;
constexpr float toggle_size = 30.0f;
constexpr float name_points = 15.0f;
constexpr float header_name_height = 30.0f;
constexpr float opacity_gap = 4.0f;

}  // namespace

void layer_header_row(model::Layer& layer, motion::MotionContext& motion) {
    // Tightens horizontal spacing to 3 for the whole row; popped at the end.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {header_item_gap, ImGui::GetStyle().ItemSpacing.y});
    ImGui::PushFont(fonts::ui_font(name_points));
    // Centres the text vertically in a 30-pixel field: a 15-pixel font leaves (30 - 15) / 2 = 7.5
    // above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {ImGui::GetStyle().FramePadding.x, (header_name_height - ImGui::GetFontSize()) * 0.5f});
    ui::text_field("layer_name", layer.name,
                   {.hint = "Layer name",
                    .width = std::max(ImGui::GetContentRegionAvail().x - 66.0f, 80.0f),
                    .max_bytes = model::max_name_bytes});
    // Padding and font are popped before the toggles, so they use the default look.
    ImGui::PopStyleVar();
    ImGui::PopFont();

    ImGui::SameLine();
    const icons::Icon eye = layer.visible ? icons::Icon::Eye : icons::Icon::EyeOff;
    if (icons::icon_button(motion, eye, !layer.visible, layer.visible ? "Hide layer" : "Show layer", toggle_size)
            .clicked) {
        layer.visible = !layer.visible;
    }
    ImGui::SameLine();
    const icons::Icon lock = layer.locked ? icons::Icon::Locked : icons::Icon::Unlocked;
    if (icons::icon_button(motion, lock, layer.locked, layer.locked ? "Unlock layer" : "Lock layer", toggle_size)
            .clicked) {
        layer.locked = !layer.locked;
    }
    ImGui::PopStyleVar();
}

void layer_header(model::Layer& layer, motion::MotionContext& motion) {
    layer_header_row(layer, motion);
    // Text layers get no opacity row.
    if (!std::holds_alternative<model::Text>(layer.kind)) {
        ui::space(opacity_gap);
        panels::opacity_row(!layer.locked, layer.opacity);
    }
}

}  // namespace app::layers_ui
