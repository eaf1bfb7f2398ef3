#include "app/context_ui/menu_item.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "app/motion/motion_button.hpp"

namespace app::context_ui {

motion::Response menu_item(motion::MotionContext& context, std::string_view label, bool enabled) {
    motion::MotionButton button = motion::motion_button(std::string(label));
    // Menus lay out their entries justified: each as wide as the widest.
    button.min_size = {ImGui::GetContentRegionAvail().x, 0.0f};
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0.0f, 0.5f});
    const motion::Response response = motion::add_enabled_button(context, enabled, button);
    ImGui::PopStyleVar();
    if (response.clicked) ImGui::CloseCurrentPopup();
    return response;
}

}  // namespace app::context_ui
