/*
 * Draws a checkbox followed by a separate clickable name, both scoped by the caller's id, and
 * reports a toggle from either. The name is laid out once, cut to the room left before `after`,
 * then sensed as an item of its own and painted by hand. A click on it flips `checked` just as the
 * box does.
 */
#include "app/groups_ui/member_checkbox.hpp"

#include <imgui.h>

#include <cstdint>

#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/response.hpp"
#include "app/ui/text_labels.hpp"

namespace app::groups_ui {

bool member_checkbox(std::uint64_t id, std::string_view name, bool& checked, float after) {
    // Pushing the id scopes "##member" and "name" to this row, so rows with the same name stay
    // apart.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id)));
    bool toggled = ImGui::Checkbox("##member", &checked);
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
    // The name is a click target of its own, drawn as plain text; a long one
    // is cut so that what follows it stays in view.
    const motion::LaidOutText text = motion::lay_out_text(name, motion::text_points(motion::TextStyle::Body),
                                                          motion::TextWrap::Truncate, ui::room_before(after));
    const float height = ImGui::GetFrameHeight();
    // The sensed rect is one frame height tall with FramePadding.y as its vertical offset.
    const motion::Response label =
        motion::sense_item(ImGui::GetID("name"), {text.size.x, height}, style.FramePadding.y);
    if (label.visible) {
        // The text is centred inside that height: a 24-point frame and 16-point text start it 4
        // points down.
        const ImVec2 at{label.rect.Min.x, label.rect.Min.y + (height - text.size.y) * 0.5f};
        motion::paint_text(*ImGui::GetWindowDrawList(), at, text, motion::look::text);
    }
    if (label.hovered && text.ellipsis) {
        // %.*s limits the print to the view's size, so the view needs no terminating null.
        ImGui::SetTooltip("%.*s", static_cast<int>(name.size()), name.data());
    }
    if (label.clicked) {
        checked = !checked;
        toggled = true;
    }
    ImGui::PopID();
    return toggled;
}

}  // namespace app::groups_ui
