/*
 * Tells whether the right button was pressed or released over a shown, enabled widget. Besides the
 * widget's own hover flag, a pointer inside its rect counts while a popup blocks the window.
 */
#include "app/panels/secondary_click.hpp"

#include <imgui.h>

namespace app::panels {

namespace {

bool secondary_over(const motion::Response& widget) {
    if (!widget.visible || !widget.enabled) return false;
    return widget.hovered || (ImGui::IsMouseHoveringRect(widget.rect.Min, widget.rect.Max) &&
                              ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByPopup));
}

}  // namespace

bool secondary_clicked(const motion::Response& widget) {
    return ImGui::IsMouseReleased(ImGuiMouseButton_Right) && secondary_over(widget);
}

bool secondary_pressed(const motion::Response& widget) {
    return ImGui::IsMouseClicked(ImGuiMouseButton_Right) && secondary_over(widget);
}

}  // namespace app::panels
