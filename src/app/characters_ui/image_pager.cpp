/*
 * Draws a one-row pager of two arrows around a muted "n / count" label and keeps a caller's index
 * inside the list. image_pager clamps the index, centres the row with pager_width and then calls
 * pager_buttons; both build the same label, so the measured width matches what is drawn.
 */
#include "app/characters_ui/image_pager.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"

namespace app::characters_ui {

namespace {

constexpr float pager_height = 26.0f;
constexpr float arrows_width = 76.0f;  // both arrows with their spacing
constexpr float arrow_spacing = 8.0f;
// Half of what the two spacings leave: (76 - 16) / 2 = 30 points per arrow.
constexpr float arrow_width = (arrows_width - 2.0f * arrow_spacing) * 0.5f;

bool arrow(motion::MotionContext& motion, const char* text, bool enabled) {
    motion::MotionButton button = motion::as_small(motion::motion_button(text));
    button.min_size = {arrow_width, pager_height};
    return motion::add_enabled_button(motion, enabled, button).clicked;
}

std::string pager_text(std::size_t index, std::size_t count) { return fmt::format("{} / {}", index + 1, count); }

}  // namespace

float pager_width(std::size_t index, std::size_t count) {
    return ImGui::CalcTextSize(pager_text(index, count).c_str()).x + arrows_width;
}

void pager_buttons(std::size_t& index, std::size_t count, motion::MotionContext& motion) {
    // Built before either arrow can change the index, so it matches the width measured for this
    // frame.
    const std::string text = pager_text(index, count);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {arrow_spacing, ImGui::GetStyle().ItemSpacing.y});
    if (arrow(motion, "‹", index > 0)) --index;
    ImGui::SameLine();
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Reserves the label's width at full row height; the text is painted centred in it, so a
    // 16-point line sits (26 - 16) / 2 = 5 points down.
    ImGui::Dummy({size.x, pager_height});
    ImGui::GetWindowDrawList()->AddText({at.x, at.y + (pager_height - size.y) * 0.5f},
                                        appearance::to_imgui_color(motion::look::muted_text), text.c_str());
    ImGui::SameLine();
    if (arrow(motion, "›", index + 1 < count)) ++index;
    ImGui::PopStyleVar();
}

void image_pager(std::size_t& index, std::size_t count, motion::MotionContext& motion) {
    // max(count, 1) - 1 cannot wrap: count 0 clamps to 0, and count 5 clamps 7 down to 4.
    index = std::min(index, std::max<std::size_t>(count, 1) - 1);
    const float width = pager_width(index, count);
    const float room = ImGui::GetContentRegionAvail().x;
    // Centres only when the row fits; otherwise it starts at the cursor.
    if (room > width) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (room - width) * 0.5f);
    pager_buttons(index, count, motion);
}

}  // namespace app::characters_ui
