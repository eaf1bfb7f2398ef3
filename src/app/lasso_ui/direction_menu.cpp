/*
 * Draws the Motion Blur direction controls; the "##angle" slider has no visible label and shows
 * whole degrees.
 */
#include "app/lasso_ui/direction_menu.hpp"

#include <imgui.h>

namespace app::lasso_ui {

void direction_menu(bool& follow_stroke, float& angle) {
    ImGui::Checkbox("Follow stroke", &follow_stroke);
    if (!follow_stroke) ImGui::SliderFloat("##angle", &angle, -180.0f, 180.0f, "%.0f°");
}

}  // namespace app::lasso_ui
