/*
 * Draws a top-bar button that opens a popup menu below itself. The popup shares the button's ID.
 * Before sensing, the code notes whether the popup was already open, stores that at press time in
 * ui memory, and on the click opens the popup only if it was closed then, so a press that
 * dismisses the menu does not reopen it on release. The background blends the look's colours by
 * the widget's hover, open and press motion. The popup then begins under the button and runs its
 * body in a glass surface. menu_button_size uses the same layout, so callers can reserve the exact
 * space.
 */
#include "app/context_ui/menu_button.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/motion/label_text.hpp"
#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/stroke_inside.hpp"
#include "app/motion/widget_motion.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::context_ui {

namespace {

using appearance::Color;

// Fill used while the menu is open, blended in by the selection motion.
constexpr Color open_fill{45, 45, 45, 255};
// Hover moves the border only 55% of the way toward the hover border colour.
constexpr float border_hover_share = 0.55f;

// Without a size the button text size is used; Extend wrap with zero width keeps the label on one
// line.
motion::LaidOutText lay_out_label(std::string_view label, std::optional<float> points) {
    return motion::lay_out_text(label, points.value_or(motion::text_points(motion::TextStyle::Button)),
                                motion::TextWrap::Extend, 0.0f);
}

// Width is the text plus horizontal padding on both sides; height is the text plus vertical
// padding, but never below min_button_height.
ImVec2 size_for(const motion::LaidOutText& text) {
    return {text.size.x + 2.0f * motion::look::button_padding_x,
            std::max(text.size.y + 2.0f * motion::look::button_padding_y, motion::look::min_button_height)};
}

Color painted(Color color, bool enabled) { return enabled ? color : appearance::fade_disabled(color); }

void paint_background(ImDrawList& draw_list, const motion::Response& response, const motion::WidgetMotion& m) {
    // Blends are layered in order: hover, then open, then press, so pressing shows over an open
    // button; a negative press value adds nothing.
    Color fill = motion::lerp_color(motion::look::button_fill, motion::look::button_hover_fill, m.hover);
    fill = motion::lerp_color(fill, open_fill, m.selection);
    fill = motion::lerp_color(fill, motion::look::button_pressed_fill, std::max(m.press, 0.0f));
    // Keyboard focus replaces the hover-blended border with the accent colour.
    const Color border = response.focused ? motion::look::accent
                                          : motion::lerp_color(motion::look::button_border,
                                                               motion::look::button_hover_border,
                                                               border_hover_share * m.hover);
    const ImRect rect = motion::scaled_rect(response.rect, m.scale);
    draw_list.AddRectFilled(rect.Min, rect.Max, appearance::to_imgui_color(painted(fill, response.enabled)),
                            motion::look::button_corner_radius);
    motion::stroke_inside(draw_list, rect, appearance::to_imgui_color(painted(border, response.enabled)),
                          motion::look::button_corner_radius, 1.0f);
}

}  // namespace

ImVec2 menu_button_size(std::string_view label, std::optional<float> label_points) {
    return size_for(lay_out_label(label, label_points));
}

motion::Response menu_button(const MenuPaint& paint, std::string_view label,
                             std::optional<appearance::Color> label_color, const std::function<void()>& body,
                             std::optional<float> label_points) {
    // The ID comes from the label's bytes, so two menu buttons with the same label in the same ID
    // scope share one popup.
    const ImGuiID id = ImGui::GetID(label.data(), label.data() + label.size());
    // Read before sensing: a press outside the open popup closes it within this frame, so a later
    // check would see it closed.
    const bool open_before = ImGui::IsPopupOpen(id, ImGuiPopupFlags_None);
    const motion::LaidOutText text = lay_out_label(label, label_points);
    const motion::Response response = motion::sense_item(id, size_for(text), motion::look::button_padding_y);

    // A press on the button closes its open menu (a click outside a popup
    // closes it); the release must then not open it again.
    const ui_memory::Key pressed_open = ui_memory::child(ui_memory::Key{id}, "menu_open_at_press");
    // Recorded on the press frame and read on the release frame, when the popup may already be
    // closed.
    if (ImGui::IsItemActivated()) ui_memory::store(paint.motion.memory, pressed_open, open_before);
    if (response.clicked) {
        const bool* was_open = ui_memory::find<bool>(paint.motion.memory, pressed_open);
        // With no record, the menu counts as closed and opens.
        if (was_open == nullptr || !*was_open) ImGui::OpenPopupEx(id);
    }

    if (response.visible) {
        // Re-read, since the click above may have just opened it.
        const bool open = ImGui::IsPopupOpen(id, ImGuiPopupFlags_None);
        const motion::WidgetMotion m = motion::widget_motion(paint.motion, response, open);
        ImDrawList& draw_list = *ImGui::GetWindowDrawList();
        paint_background(draw_list, response, m);
        const ImRect rect = motion::scaled_rect(response.rect, m.scale);
        // The label is centred on the scaled rect, so it follows the scale animation.
        const ImVec2 at{rect.GetCenter().x - text.size.x * 0.5f, rect.GetCenter().y - text.size.y * 0.5f};
        motion::paint_text(draw_list, at, text, painted(label_color.value_or(motion::look::text), response.enabled));
    }

    // The menu opens under the button; the menu popup keeps it inside the display.
    ImGui::SetNextWindowPos({response.rect.Min.x, response.rect.Max.y + 4.0f});
    if (begin_menu_popup(paint, id)) {
        // No open flag to report here, so nullptr is passed.
        glass_menu_surface(paint, nullptr, body);
        end_menu_popup();
    }
    return response;
}

}  // namespace app::context_ui
