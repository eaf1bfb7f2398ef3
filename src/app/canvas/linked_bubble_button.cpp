/*
 * Draws and handles the "+" beside the selected bubble. It returns early unless the Move tool is
 * active and the selected layer is a visible, unlocked Text layer with its bubble on. It places a
 * 28-point square centred 23 points right of the layer's screen rectangle. The square is dropped
 * when it is not wholly inside the clip or when it touches the tool options bar. It paints a
 * circle and label, then lays an invisible ImGui button over the same square to take the click.
 */
#include "app/canvas/linked_bubble_button.hpp"

#include <imgui.h>

#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_colours.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/canvas_text.hpp"
#include "app/canvas/layer_screen_rect.hpp"
#include "app/canvas/new_bubble.hpp"
#include "app/panels/record_id.hpp"

namespace app::canvas {

namespace {

// The half side of the square hit area. The painted circle's radius of 13 fits inside it.
constexpr float button_half = 14.0f;
constexpr float button_gap = 23.0f;

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min_x >= outer.min_x && inner.max_x <= outer.max_x && inner.min_y >= outer.min_y &&
           inner.max_y <= outer.max_y;
}

// Edges count, so rectangles that share only a border touch.
bool touches(const ScreenRect& a, const ScreenRect& b) {
    return a.min_x <= b.max_x && a.max_x >= b.min_x && a.min_y <= b.max_y && a.max_y >= b.min_y;
}

}  // namespace

bool linked_bubble_button(AppState& state, const PagePlace& place, const ScreenRect& clip) {
    if (state.active_tool != CanvasTool::Move) return false;
    const model::Layer* layer = find_active_layer(state, state.selected_layer);
    if (!layer || !layer->visible || layer->locked) return false;
    const auto* text = std::get_if<model::Text>(&layer->kind);
    if (!text || !text->bubble) return false;

    const ScreenRect r = layer_screen_rect(*layer, place.origin, place.zoom);
    // For example, a rectangle with max_x 300 and y from 100 to 200 gives centre (323, 150) and a
    // square from 309 to 337 by 136 to 164.
    const ImVec2 c{r.max_x + button_gap, (r.min_y + r.max_y) * 0.5f};
    const ScreenRect button{c.x - button_half, c.y - button_half, c.x + button_half, c.y + button_half};
    if (!inside(button, clip) || touches(button, state.tool_options_rect)) return false;

    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddCircleFilled(c, 13.0f, colours::accent);
    paint_anchored_text(painter, c, TextAnchor::Centre, 21.0f, colours::text_on_accent, "+");

    const std::uint64_t layer_id = layer->id;
    // The cursor is saved and restored so that placing the button does not move whatever the
    // window lays out next.
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    ImGui::PushID("add_linked_bubble");
    // Scoping the ID by layer keeps the button's ImGui state apart for each bubble.
    panels::push_record_id(layer_id);
    ImGui::SetCursorScreenPos({button.min_x, button.min_y});
    const bool clicked = ImGui::InvisibleButton("##button", {button.width(), button.height()});
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Add linked bubble");
    ImGui::PopID();
    ImGui::PopID();
    ImGui::SetCursorScreenPos(cursor);
    // The click is acted on after the ID stack and cursor are restored, so the story change
    // happens outside the pushed scope.
    if (clicked) add_linked_bubble(state, layer_id);
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    // This is tested against the raw mouse position rather than ImGui's hover state.
    return button.contains(pointer.x, pointer.y);
}

}  // namespace app::canvas
