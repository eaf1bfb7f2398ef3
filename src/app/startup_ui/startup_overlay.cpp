#include "app/startup_ui/startup_overlay.hpp"

#include <imgui.h>

#include <cmath>

#include "app/app_state.hpp"

namespace app::startup_ui {

void paint_startup_overlay(AppState& state, platform::GuiContext&, float opacity) {
    if (!state.startup_overlay || state.startup_overlay->author_texture == nullptr) return;
    const auto alpha = static_cast<int>(std::lround(opacity * 255.0f));
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    draw->AddRectFilled({0.0f, 0.0f}, size, IM_COL32(20, 24, 28, alpha));
    const ImVec2 centre{size.x * 0.5f, size.y * 0.5f};
    draw->AddImage(state.startup_overlay->author_texture, {centre.x - 95.0f, centre.y - 95.0f},
                   {centre.x + 95.0f, centre.y + 95.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, IM_COL32(255, 255, 255, alpha));
}

}  // namespace app::startup_ui
