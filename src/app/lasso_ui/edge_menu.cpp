/*
 * Builds the Edge… menu body: contour, dot scale and background controls edit state.lasso_edge
 * directly inside the "lasso_edge" ID scope, followed by the selection actions and a "Reset clip"
 * item that is enabled only when an image layer was passed.
 */
#include "app/lasso_ui/edge_menu.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/lasso_ui/edge_controls.hpp"
#include "app/lasso_ui/reset_clip.hpp"
#include "app/lasso_ui/selection_actions_menu.hpp"
#include "app/ui/text_labels.hpp"

namespace app::lasso_ui {

namespace {

constexpr float menu_width = 215.0f;

void background_controls(model::EdgeSettings& edge) {
    bool shown = edge.background.a != 0;
    // Visibility of the background lives in its alpha: ticking sets it fully opaque, unticking
    // sets 0, and opacity_slider then edits the same byte.
    if (ImGui::Checkbox("Edge background", &shown)) edge.background.a = shown ? 255 : 0;
    if (!shown) return;
    edge_background_row(edge.background);
    opacity_slider(edge.background.a);
}

}  // namespace

void edge_menu(AppState& state, const std::optional<model::Layer>& image_layer, platform::GuiContext& gui,
               motion::MotionContext& motion) {
    ImGui::Dummy({menu_width, 0.0f});
    ImGui::PushID("lasso_edge");
    contour_row(state.lasso_edge.contour);
    dot_scale_slider(state.lasso_edge);
    ui::separator();
    background_controls(state.lasso_edge);
    ui::separator();
    ImGui::PopID();
    selection_actions_menu(state, gui, motion);
    if (context_ui::menu_item(motion, "Reset clip", image_layer.has_value()).clicked && image_layer) {
        reset_clip(state, image_layer->id);
    }
}

}  // namespace app::lasso_ui
