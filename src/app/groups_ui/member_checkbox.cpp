#include "app/groups_ui/member_checkbox.hpp"

#include <imgui.h>

#include <cstdint>

#include "app/motion/response.hpp"

namespace app::groups_ui {

bool member_checkbox(std::uint64_t id, std::string_view name, bool& checked) {
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id)));
    bool toggled = ImGui::Checkbox("##member", &checked);
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
    // The name is a click target of its own, drawn as plain text.
    const ImVec2 text = ImGui::CalcTextSize(name.data(), name.data() + name.size());
    const motion::Response label =
        motion::sense_item(ImGui::GetID("name"), {text.x, ImGui::GetFrameHeight()}, style.FramePadding.y);
    if (label.visible) {
        ImGui::GetWindowDrawList()->AddText({label.rect.Min.x, label.rect.Min.y + style.FramePadding.y},
                                            ImGui::GetColorU32(ImGuiCol_Text), name.data(), name.data() + name.size());
    }
    if (label.clicked) {
        checked = !checked;
        toggled = true;
    }
    ImGui::PopID();
    return toggled;
}

}  // namespace app::groups_ui
