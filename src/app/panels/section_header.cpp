/*
 * Small pieces for collapsing section headers: a text fitter, an arrow toggle and a frameless
 * left-aligned button. header_button cuts its label with fitted_text at the button's width before
 * building the button, so the label stays within the fixed size.
 */
#include "app/panels/section_header.hpp"

#include <imgui_internal.h>

#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"

namespace app::panels {

namespace {

constexpr float toggle_width = 16.0f;
constexpr float arrow_scale = 0.7f;

}  // namespace

std::string fitted_text(std::string_view text, float points, float width) {
    const motion::LaidOutText laid = motion::lay_out_text(text, points, motion::TextWrap::Truncate, width);
    std::string fitted(text.substr(0, laid.shown_bytes));
    // The ellipsis is appended to the bytes lay_out_text kept, and only when it reports that the
    // text was cut.
    if (laid.ellipsis) fitted += "…";
    return fitted;
}

bool collapse_toggle(ImGuiID id, bool open, float height) {
    const motion::Response response = motion::sense_item(id, {toggle_width, height});
    if (response.visible) {
        const ImU32 color = appearance::to_imgui_color(response.hovered ? motion::look::text : motion::look::muted_text);
        const float font = ImGui::GetFontSize();
        // The arrow is font times 0.7 across; at a 14-point font that is 9.8 points, so it starts
        // (16 - 9.8) / 2 = 3.1 points into the 16-point slot and is centred vertically on the row.
        const ImVec2 at{response.rect.Min.x + (toggle_width - font * arrow_scale) * 0.5f,
                        response.rect.GetCenter().y - font * arrow_scale * 0.5f};
        ImGui::RenderArrow(ImGui::GetWindowDrawList(), at, color, open ? ImGuiDir_Down : ImGuiDir_Right, arrow_scale);
    }
    return response.clicked;
}

motion::Response header_button(motion::MotionContext& motion, ImGuiID id, std::string_view text, float points,
                               ImVec2 size, bool selected) {
    motion::MotionButton button = motion::motion_button(fitted_text(text, points, size.x));
    button.label.points = points;
    button.min_size = size;
    button.frame = false;
    button.selected = selected;
    // The left alignment is pushed only around this button, so later buttons keep their own
    // alignment.
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0.0f, 0.5f});
    const motion::Response response = motion::show(button, motion, id);
    ImGui::PopStyleVar();
    return response;
}

}  // namespace app::panels
