#include "app/characters_ui/image_pager.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>

#include "app/motion/motion_button.hpp"

namespace app::characters_ui {

namespace {

constexpr float pager_height = 26.0f;
constexpr float arrow_width = 30.0f;

bool arrow(motion::MotionContext& motion, const char* text, bool enabled) {
    motion::MotionButton button = motion::motion_button(text);
    button.min_size = {arrow_width, pager_height};
    return motion::add_enabled_button(motion, enabled, button).clicked;
}

}  // namespace

void image_pager(std::size_t& page, std::size_t page_count, motion::MotionContext& motion) {
    const std::size_t last = page_count == 0 ? 0 : page_count - 1;
    page = std::min(page, last);
    if (arrow(motion, "‹", page > 0)) --page;
    ImGui::SameLine();
    const std::string text = fmt::format("{} / {}", page + 1, page_count);
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy({size.x, pager_height});
    ImGui::GetWindowDrawList()->AddText({at.x, at.y + (pager_height - size.y) * 0.5f}, ImGui::GetColorU32(ImGuiCol_Text),
                                        text.c_str());
    ImGui::SameLine();
    if (arrow(motion, "›", page < last)) ++page;
}

}  // namespace app::characters_ui
