/*
 * Draws animated buttons. show lays out the label within the region's width less padding and sizes
 * the button. It senses input with sense_item. widget_motion then supplies hover, selection, press
 * and scale amounts, which button_colors blends into fill, border and text colours before
 * painting. The helper functions build button descriptions and pass them to show. The text-id form
 * hashes the label within ImGui's id stack.
 */
#include "app/motion/motion_button.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <utility>

#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/stroke_inside.hpp"
#include "app/motion/widget_motion.hpp"

namespace app::motion {

namespace {

using appearance::Color;

constexpr Color opaque_white{255, 255, 255, 255};
constexpr Color opaque_black{0, 0, 0, 255};
// A custom fill moves 7 percent towards white on hover and black on press. For example, a red
// channel of 122 hovers at 122 + 133 × 0.07, rounded to 131.
constexpr float custom_fill_shift = 0.07f;
// At full hover the border goes only 55 percent of the way to the hover border.
constexpr float border_hover_share = 0.55f;

// Disabled buttons are painted with faded colours of the same kind.
Color painted(Color color, bool enabled) { return enabled ? color : appearance::fade_disabled(color); }

struct ButtonColors {
    Color fill;
    std::optional<Color> border;
    Color text;
};

ButtonColors button_colors(const MotionButton& button, const Response& response, const WidgetMotion& m, bool frame) {
    const Color base = button.fill.value_or(frame ? look::button_fill : appearance::transparent);
    const Color hover =
        button.fill ? lerp_color(*button.fill, opaque_white, custom_fill_shift) : look::button_hover_fill;
    const Color pressed =
        button.fill ? lerp_color(*button.fill, opaque_black, custom_fill_shift) : look::button_pressed_fill;
    // The blends run hover, then selection, then press, so a press shows over both. A press amount
    // below zero counts as none.
    Color fill = lerp_color(base, hover, m.hover);
    fill = lerp_color(fill, look::selection_fill, m.selection);
    fill = lerp_color(fill, pressed, std::max(m.press, 0.0f));

    std::optional<Color> border;
    // Focus overrides the frame border, and even a frameless button gets the accent border while
    // focused.
    if (response.focused) {
        border = look::accent;
    } else if (frame) {
        border = lerp_color(look::button_border, look::button_hover_border, border_hover_share * m.hover);
    }
    // A label colour set on the button stays fixed; otherwise the text brightens from grey towards
    // near-white with hover.
    const Color text = button.label.color.value_or(lerp_color(look::button_text, look::button_hover_text, m.hover));
    return {fill, border, text};
}

}  // namespace

MotionButton motion_button(std::string text) { return {.label = {.text = std::move(text)}}; }

MotionButton as_small(MotionButton button) {
    button.small = true;
    button.label.style = TextStyle::Body;
    return button;
}

Response show(const MotionButton& button, MotionContext& context) {
    const std::string& text = button.label.text;
    return show(button, context, ImGui::GetID(text.data(), text.data() + text.size()));
}

Response show(const MotionButton& button, MotionContext& context, ImGuiID id) {
    // Frames default to on; a frameless button has no padding at all.
    const bool frame = button.frame.value_or(true);
    ImVec2 padding = frame ? ImVec2(look::button_padding_x, look::button_padding_y) : ImVec2(0.0f, 0.0f);
    // A small button keeps its horizontal padding only.
    if (button.small) padding.y = 0.0f;

    const TextStyle style = button.label.style.value_or(button.small ? TextStyle::Body : TextStyle::Button);
    const float points = button.label.points.value_or(text_points(style));
    // The label's room matters only for Wrap and Truncate; Extend measures the full line.
    const float room = std::max(ImGui::GetContentRegionAvail().x - 2.0f * padding.x, 0.0f);
    const LaidOutText label = lay_out_text(button.label.text, points, button.wrap.value_or(TextWrap::Extend), room);

    ImVec2 size{label.size.x + 2.0f * padding.x, label.size.y + 2.0f * padding.y};
    if (!button.small) size.y = std::max(size.y, look::min_button_height);
    // min_size is applied after the minimum height, so it can only enlarge the button, as copy
    // buttons use it to keep their width.
    size = ImMax(size, button.min_size);

    const Response response = sense_item(id, size, padding.y);
    // A clipped button returns without painting or updating its motion.
    if (!response.visible) return response;

    const WidgetMotion m = widget_motion(context, response, button.selected);
    const ButtonColors colors = button_colors(button, response, m, frame);
    // Painting uses the scaled rectangle, while the hit area stays the sensed one.
    const ImRect rect = scaled_rect(response.rect, m.scale);
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    draw_list.AddRectFilled(rect.Min, rect.Max, appearance::to_imgui_color(painted(colors.fill, response.enabled)),
                            look::button_corner_radius);
    if (colors.border) {
        stroke_inside(draw_list, rect, appearance::to_imgui_color(painted(*colors.border, response.enabled)),
                      look::button_corner_radius, 1.0f);
    }
    if (!button.label.text.empty()) {
        ImRect inner = rect;
        inner.Expand(ImVec2(-padding.x, -padding.y));
        const ImVec2 align = ImGui::GetStyle().ButtonTextAlign;
        // ButtonTextAlign places the label in the padded inner box. For example, with 0.5
        // alignment, a 60-wide label in a 100-wide box starts 20 in.
        const ImVec2 position{inner.Min.x + (inner.GetWidth() - label.size.x) * align.x,
                              inner.Min.y + (inner.GetHeight() - label.size.y) * align.y};
        paint_text(draw_list, position, label, painted(colors.text, response.enabled));
    }
    return response;
}

Response add_enabled_button(MotionContext& context, bool enabled, const MotionButton& button) {
    // Inside an already disabled region the button is disabled by that region, so no nested
    // BeginDisabled is opened.
    if (enabled || !region_enabled()) return show(button, context);
    ImGui::BeginDisabled(true);
    const Response response = show(button, context);
    ImGui::EndDisabled();
    return response;
}

Response small_button(MotionContext& context, std::string_view text) {
    return show(as_small(motion_button(std::string(text))), context);
}

Response primary_button(MotionContext& context, std::string_view text) {
    MotionButton button = motion_button(std::string(text));
    // Frame is set explicitly so the accent fill is drawn with a border even if defaults change.
    button.label.color = look::text_on_accent;
    button.fill = look::accent;
    button.frame = true;
    return show(button, context);
}

}  // namespace app::motion
