/*
 * Draws simple layout items: labels, headings, wrapped body text, truncated one-line labels with a
 * hover tooltip, vertical gaps and separators. Plain labels push a font and a text colour around
 * ImGui's own text call and pop them in reverse order. The one-line label is laid out and painted
 * through motion into the window's draw list.
 */
#include "app/ui/text_labels.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/fonts/ui_fonts.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/response.hpp"

namespace app::ui {

namespace {

constexpr float separator_spacing = 6.0f;
constexpr ImU32 separator_color = IM_COL32(60, 60, 60, 255);

}  // namespace

void label(std::string_view text, float points, appearance::Color color) {
    ImGui::PushFont(fonts::ui_font(points));
    ImGui::PushStyleColor(ImGuiCol_Text, appearance::to_imgui_color(color));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

void one_line_label(std::string_view text, float points, appearance::Color color, float width) {
    const float room = width < 0.0f ? ImGui::GetContentRegionAvail().x : width;
    // A negative remaining width is passed as 0.
    const motion::LaidOutText laid =
        motion::lay_out_text(text, points, motion::TextWrap::Truncate, std::max(room, 0.0f));
    const motion::Response response = motion::sense_item(0, laid.size);
    if (!response.visible) return;
    motion::paint_text(*ImGui::GetWindowDrawList(), response.rect.Min, laid, color);
    // The "%.*s" format with an explicit length is used because the view need not end in a null.
    if (response.hovered) ImGui::SetTooltip("%.*s", static_cast<int>(text.size()), text.data());
}

float room_before(float actions) {
    // For example, 300 points available, 80 for actions and a spacing of 8 gives 212; the result
    // is never below 0.
    return std::max(ImGui::GetContentRegionAvail().x - actions - ImGui::GetStyle().ItemSpacing.x, 0.0f);
}

void heading(std::string_view text) { label(text, motion::text_points(motion::TextStyle::Heading)); }

void wrapped_label(std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, appearance::to_imgui_color(motion::look::text));
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

void space(float points) {
    ImGuiWindow& window = *ImGui::GetCurrentWindow();
    window.DC.CursorPos.y += points;
    // Moving the cursor alone would not grow the window's content. Raising CursorMaxPos lets the
    // gap count for scrolling and auto-fit.
    window.DC.CursorMaxPos.y = std::max(window.DC.CursorMaxPos.y, window.DC.CursorPos.y);
}

void separator() {
    ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const float width = ImGui::GetContentRegionAvail().x;
    const ImVec2 at = window.DC.CursorPos;
    ImGui::ItemSize({0.0f, separator_spacing});
    // ItemSize has already reserved the 6-point band, so the line is drawn at its middle, 3 points
    // below its top.
    const float y = at.y + separator_spacing * 0.5f;
    window.DrawList->AddLine({at.x, y}, {at.x + width, y}, separator_color);
}

}  // namespace app::ui
