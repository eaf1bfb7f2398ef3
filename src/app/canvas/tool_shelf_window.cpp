#include "app/canvas/tool_shelf_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/canvas/brush_options.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/tool_palette.hpp"
#include "app/canvas/tool_shelf.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "app/glass/glass_shape.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/ui/frame_motion.hpp"

namespace app::canvas {

namespace {

constexpr float corner_radius = 14.0f;
constexpr float inner_margin = 10.0f;
constexpr ImU32 solid_fill = IM_COL32(41, 43, 47, 255);
constexpr ImU32 solid_outline = IM_COL32(65, 65, 65, 255);
constexpr float name_points = 14.0f;

void paint_background(AppState& state, const motion::MotionContext& motion, const ImRect& rect) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const auto style = appearance::surface_style(motion.memory);
    if (style && style->glass_enabled) {
        if (const auto shapes = glass::glass_panel_shape(style->renderer, rect, corner_radius,
                                                         appearance::glass_tint(), style->strength)) {
            painter.PushClipRect(rect.Min, rect.Max, false);
            glass::add_glass_shapes(painter, *shapes, state.glass_arena);
            painter.PopClipRect();
            return;
        }
    }
    painter.AddRectFilled(rect.Min, rect.Max, solid_fill, corner_radius);
    painter.AddRect(rect.Min, rect.Max, solid_outline, corner_radius, 0, 1.0f);
}

// The chapter's name, shortened to its box; hovering shows it whole.
void chapter_name(const AppState& state) {
    const model::Chapter* chapter = active_chapter(state);
    const ImVec2 box{std::max(ImGui::GetContentRegionAvail().x - 390.0f, 40.0f), 22.0f};
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(box);
    if (!chapter) return;
    const motion::LaidOutText text =
        motion::lay_out_text(chapter->name, name_points, motion::TextWrap::Truncate, box.x);
    motion::paint_text(*ImGui::GetWindowDrawList(), {at.x, at.y + (box.y - text.size.y) * 0.5f}, text,
                       motion::look::text);
    if (text.ellipsis && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%.*s", static_cast<int>(chapter->name.size()), chapter->name.data());
    }
}

}  // namespace

void tool_shelf_window(AppState& state, platform::GuiContext& gui, float available_width) {
    const ScreenRect& shelf = state.tool_options_rect;
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{motion, state.glass_arena};

    ImGui::SetNextWindowPos({shelf.min_x, shelf.min_y});
    ImGui::SetNextWindowSize({shelf.width(), shelf.height()});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {inner_margin, inner_margin});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 0));
    ImGui::Begin("canvas_tool_shelf", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    paint_background(state, motion, ImGui::GetCurrentWindow()->Rect());

    tool_palette(state, motion, available_width);
    ImGui::Dummy({16.0f, 0.0f});
    ImGui::SameLine();
    chapter_name(state);
    ImGui::SameLine();
    tool_shelf(state, paint);
    if (has_brush_options(state.active_tool)) brush_options(state, paint);
    ImGui::End();
}

}  // namespace app::canvas
