/*
 * Draws the Magic Eraser's options in one row, editing the caller's tolerance and connected flag
 * in place; the trailing spinner appears only while job_running is true.
 */
#include "app/lasso_ui/magic_eraser_options.hpp"

#include <imgui.h>

#include "app/lasso_ui/selection_drags.hpp"
#include "app/motion/look.hpp"
#include "app/ui/spinner.hpp"

namespace app::lasso_ui {

void magic_eraser_options(std::uint8_t& tolerance, bool& connected, bool job_running, motion::MotionContext& motion) {
    tolerance_drag("##eraser_tolerance", tolerance);
    ImGui::SameLine();
    ImGui::Checkbox("Connected", &connected);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Turn off to erase matching color in enclosed gaps as well");
    if (!job_running) return;
    ImGui::SameLine();
    ui::spinner(motion, ui::default_spinner_size, motion::look::text);
}

}  // namespace app::lasso_ui
