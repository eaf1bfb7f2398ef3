/*
 * Draws a square icon button with animated hover and selection. The item is sensed first. Its
 * WidgetMotion then blends the fill and icon colours and scales the drawn rectangle, and the icon
 * is painted inset within it. A focus outline and a tooltip are drawn on top.
 */
#include "app/icons/icon_button.hpp"

#include "app/icons/paint_icon.hpp"
#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/stroke_inside.hpp"
#include "app/motion/widget_motion.hpp"

namespace app::icons {

namespace {

using appearance::Color;
namespace look = motion::look;

constexpr float corner_radius = 7.0f;
constexpr float icon_inset = 5.0f;
// The muted text colour at 45 % opacity.
const Color disabled_icon = appearance::premultiply(157, 163, 173, 115);

}  // namespace

motion::Response icon_button(motion::MotionContext& context, Icon icon, bool selected, std::string_view tooltip,
                             float size) {
    // The tooltip text is the ImGui id, so two buttons with the same tooltip in one id scope share
    // an id.
    const motion::Response response =
        motion::sense_item(ImGui::GetID(tooltip.data(), tooltip.data() + tooltip.size()), {size, size});
    // Items that are not visible skip all drawing and the tooltip.
    if (!response.visible) return response;

    const motion::WidgetMotion m = motion::widget_motion(context, response, selected);
    // The fill goes from transparent toward the hover fill by m.hover, and that result toward the
    // selection fill by m.selection.
    Color fill = motion::lerp_color(motion::lerp_color(appearance::transparent, look::row_hover_fill, m.hover),
                                    look::selection_fill, m.selection);
    if (!response.enabled) fill = appearance::fade_disabled(fill);
    const ImRect rect = motion::scaled_rect(response.rect, m.scale);
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    draw_list.AddRectFilled(rect.Min, rect.Max, appearance::to_imgui_color(fill), corner_radius);
    if (response.focused) {
        motion::stroke_inside(draw_list, rect, appearance::to_imgui_color(look::accent), corner_radius, 1.0f);
    }
    const Color icon_color =
        response.enabled ? motion::lerp_color(look::text, look::accent, m.selection) : disabled_icon;
    ImRect icon_rect = rect;
    // Shrinking by icon_inset on every side leaves a 28-point rect an icon area of 18 points.
    icon_rect.Expand(-icon_inset);
    paint_icon(draw_list, icon_rect, icon, icon_color);

    if (!tooltip.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        // %.*s prints exactly the view's characters, because a string_view need not end in a null.
        ImGui::SetTooltip("%.*s", static_cast<int>(tooltip.size()), tooltip.data());
    }
    return response;
}

}  // namespace app::icons
