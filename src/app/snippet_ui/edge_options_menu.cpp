/*
 * Draws the edge controls into the open menu, inside their own ImGui ID scope. The stabiliser
 * slider edits the shared value from 0 to 4.
 */
#include "app/snippet_ui/edge_options_menu.hpp"

#include <imgui.h>

#include "app/lasso_ui/edge_controls.hpp"

namespace app::snippet_ui {

void edge_options_menu(model::EdgeSettings& edge, float& stabilizer) {
    ImGui::PushID("snippet_edge");
    lasso_ui::contour_items(edge.contour, true);
    lasso_ui::dot_scale_slider(edge);
    lasso_ui::edge_color_row(edge.background);
    lasso_ui::opacity_slider(edge.background.a);
    ImGui::SliderFloat("Stabilizer", &stabilizer, 0.0f, 4.0f, "%.1f");
    ImGui::PopID();
}

}  // namespace app::snippet_ui
