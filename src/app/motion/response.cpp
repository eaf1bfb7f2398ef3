#include "app/motion/response.hpp"

namespace app::motion {

bool region_enabled() { return (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) == 0; }

ImGuiID region_id() { return ImGui::GetCurrentWindowRead()->IDStack.back(); }

Response sense_item(ImGuiID id, ImVec2 size, float text_baseline_y) {
    ImGuiContext& g = *GImGui;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    Response response;
    response.id = id;
    response.enabled = region_enabled();
    const ImVec2 at = window->DC.CursorPos;
    response.rect = ImRect(at.x, at.y, at.x + size.x, at.y + size.y);
    if (window->SkipItems) return response;

    ImGui::ItemSize(size, text_baseline_y);
    response.visible = ImGui::ItemAdd(response.rect, id);
    if (!response.visible || !response.enabled) return response;
    if (id == 0) {
        response.hovered = ImGui::IsItemHovered();
        return response;
    }

    // The toolkit drops an active id that no item kept alive in a frame: a
    // press held still for a few frames (before a drag starts) would end.
    if (g.ActiveId == id) ImGui::KeepAliveID(id);
    const bool pressed = ImGui::ButtonBehavior(response.rect, id, &response.hovered, &response.held);
    // ImGui reports a release over the item as a press even after the
    // pointer was dragged away and back; that is the end of a drag, not a click.
    const float threshold = g.IO.MouseDragThreshold;
    const bool ended_drag = g.IO.MouseReleased[ImGuiMouseButton_Left] &&
                            g.IO.MouseDragMaxDistanceSqr[ImGuiMouseButton_Left] > threshold * threshold;
    response.clicked = pressed && !(ended_drag && g.NavActivateId != id);
    response.focused = g.NavId == id && g.NavWindow == window && !g.NavDisableHighlight;
    return response;
}

}  // namespace app::motion
