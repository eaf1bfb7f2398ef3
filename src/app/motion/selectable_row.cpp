/*
 * Draws a list row by sensing it as one item and then painting, in order: a hover and selection
 * fill that shrinks with a press, an accent bar for the selected row, an optional icon, truncated
 * text and a focus ring. The bar's rectangle is animated under a key shared by the whole list, so
 * it slides between rows. A per-list claim records which row used that shared key in the current
 * frame. A second selected row in the same frame gets a key of its own instead.
 */
#include "app/motion/selectable_row.hpp"

#include <imgui_internal.h>

#include <algorithm>

#include "app/icons/paint_icon.hpp"
#include "app/motion/animate.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/stroke_inside.hpp"
#include "app/motion/widget_motion.hpp"

namespace app::motion {

namespace {

using appearance::Color;

constexpr float row_radius = 7.0f;
constexpr float indicator_inset = 6.0f;
constexpr float indicator_width = 2.0f;
constexpr float indicator_radius = 1.0f;
constexpr float text_start = 10.0f;
constexpr float icon_centre = 21.0f;
constexpr float icon_size = 18.0f;
constexpr float text_after_icon = 37.0f;
constexpr float text_end_margin = 7.0f;
constexpr float focus_radius = 3.0f;

Color enabled_or_faded(Color color, bool enabled) { return enabled ? color : appearance::fade_disabled(color); }

// Which selected row of a list painted the list's bar in which frame.
struct IndicatorClaim {
    int frame = -1;
    ImGuiID row = 0;
};

// The list's bar, unless another row of the list painted it in this frame:
// then a bar of this row's own.
ui_memory::Key indicator_key(ui_memory::UiMemory& memory, ui_memory::Key list, ImGuiID row) {
    const ui_memory::Key shared = ui_memory::child(list, "selection_indicator");
    const ui_memory::Key claim_key = ui_memory::child(list, "indicator_row");
    const int frame = ImGui::GetFrameCount();
    const IndicatorClaim* claim = ui_memory::find<IndicatorClaim>(memory, claim_key);
    // Example: rows 5 and 9 are both selected in frame 100. Row 5 stores {100, 5} and gets the
    // shared key; row 9 finds the claim from frame 100 naming row 5 and gets child(shared, 9). In
    // frame 101 the first selected row to ask takes the shared key again.
    if (claim != nullptr && claim->frame == frame && claim->row != row) return ui_memory::child(shared, row);
    ui_memory::store(memory, claim_key, IndicatorClaim{frame, row});
    return shared;
}

}  // namespace

ui_memory::Key row_list(std::string_view name) {
    // The name is hashed with ImGui's id stack, so the same name under different windows or pushed
    // ids gives different lists.
    return ui_memory::Key{ImGui::GetID(name.data(), name.data() + name.size())};
}

Response selectable_row(MotionContext& context, ui_memory::Key list, std::string_view text, bool selected, float height,
                        std::optional<icons::Icon> icon) {
    const ImGuiNextItemData& next = ImGui::GetCurrentContext()->NextItemData;
    // The width from SetNextItemWidth is read from the pending next-item data here, before the
    // item is added; without one, the row fills the remaining content width.
    const float width = (next.Flags & ImGuiNextItemDataFlags_HasWidth) != 0 ? next.Width
                                                                              : ImGui::GetContentRegionAvail().x;
    // A negative width from SetNextItemWidth or from no room left, and a negative height, are
    // clamped to zero.
    const ImVec2 size{std::max(width, 0.0f), std::max(height, 0.0f)};
    const Response response = sense_item(ImGui::GetID(text.data(), text.data() + text.size()), size);
    // Clipped rows return before widget_motion, so their hover, selection and press animations are
    // not advanced while off screen.
    if (!response.visible) return response;

    const WidgetMotion m = widget_motion(context, response, selected);
    // Hover and selection share one emphasis: the fill and the text colour follow whichever is
    // stronger, so a selected row does not change further when hovered.
    const float emphasis = std::max(m.hover, m.selection);
    const bool enabled = response.enabled;
    const ImRect& row = response.rect;
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();

    // Only the background shrinks with a press; the bar, icon, text and focus ring use the
    // unscaled row.
    const ImRect background = scaled_rect(row, m.scale);
    draw_list.AddRectFilled(background.Min, background.Max,
                            appearance::to_imgui_color(enabled_or_faded(
                                lerp_color(appearance::transparent, look::row_hover_fill, emphasis), enabled)),
                            row_radius);

    if (selected) {
        const ImRect target(row.Min.x, row.Min.y + indicator_inset, row.Min.x + indicator_width,
                            row.Max.y - indicator_inset);
        const ImRect bar = animate_rect(context, indicator_key(context.memory, list, response.id), target);
        draw_list.AddRectFilled(bar.Min, bar.Max, appearance::to_imgui_color(enabled_or_faded(look::accent, enabled)),
                                indicator_radius);
    }

    float start = row.Min.x + text_start;
    const float middle = row.GetCenter().y;
    if (icon) {
        // The icon is an 18-point box centred 21 points from the left edge, spanning x+12 to x+30,
        // and the text then starts at x+37 instead of x+10.
        const float left = row.Min.x + icon_centre - icon_size * 0.5f;
        const float top = middle - icon_size * 0.5f;
        icons::paint_icon(draw_list, ImRect(left, top, left + icon_size, top + icon_size), *icon,
                          enabled_or_faded(lerp_color(look::muted_text, look::accent, m.selection), enabled));
        start = row.Min.x + text_after_icon;
    }

    const LaidOutText label = lay_out_text(text, text_points(TextStyle::Button), TextWrap::Truncate,
                                           std::max(row.Max.x - start - text_end_margin, 0.0f));
    paint_text(draw_list, {start, middle - label.size.y * 0.5f}, label,
               enabled_or_faded(lerp_color(look::muted_text, look::text, emphasis), enabled));

    if (response.focused) {
        stroke_inside(draw_list, row, appearance::to_imgui_color(look::accent), focus_radius, 1.0f);
    }
    return response;
}

}  // namespace app::motion
