#include "app/characters_ui/camera_dialog.hpp"

#include <imgui.h>

#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"

namespace app::characters_ui {

void camera_dialog(const model::Asset& character, CharacterCamera& camera, bool& close, motion::MotionContext& context) {
    ui::heading("Camera");
    ui::label(character.name);
    ImGui::PushItemWidth(260.0f);
    ImGui::SliderFloat("Orbit", &camera.orbit, -180.0f, 180.0f, "%.0f°", ImGuiSliderFlags_AlwaysClamp);
    ImGui::SliderFloat("Tilt", &camera.tilt, -90.0f, 90.0f, "%.0f°", ImGuiSliderFlags_AlwaysClamp);
    ImGui::SliderFloat("Roll", &camera.roll, -180.0f, 180.0f, "%.0f°", ImGuiSliderFlags_AlwaysClamp);
    ImGui::SliderFloat("Zoom", &camera.zoom, 0.5f, 4.0f, "%.2f", ImGuiSliderFlags_AlwaysClamp);
    ImGui::SliderFloat("Center height", &camera.center_height, 0.0f, 1.9f, "%.2f", ImGuiSliderFlags_AlwaysClamp);
    ImGui::PopItemWidth();
    if (motion::show(motion::motion_button("Done"), context).clicked) close = true;
}

}  // namespace app::characters_ui
