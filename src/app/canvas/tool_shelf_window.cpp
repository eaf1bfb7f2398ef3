/*
 * Draws the tool shelf as a fixed, undecorated window whose position and size come from
 * state.tool_options_rect. The window's own background is transparent and its border is zero, so
 * paint_background draws the rounded panel behind the tool options bar itself. That panel is a
 * glass panel when the surface style enables glass and a glass shape can be built; otherwise it is
 * a solid rounded fill with a one-point outline. Begin reads the pushed padding, border and
 * colour, so they are popped right after it and do not reach the bar's widgets.
 */
#include "app/canvas/tool_shelf_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "app/app_state.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "app/glass/glass_shape.hpp"
#include "app/lasso_ui/tool_options_bar.hpp"
#include "app/ui/frame_motion.hpp"

namespace app::canvas {

namespace {

constexpr float corner_radius = 14.0f;
constexpr float inner_margin = 10.0f;
constexpr ImU32 solid_fill = IM_COL32(41, 43, 47, 255);
constexpr ImU32 solid_outline = IM_COL32(65, 65, 65, 255);

void paint_background(AppState& state, const motion::MotionContext& motion, const ImRect& rect) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const auto style = appearance::surface_style(motion.memory);
    // The solid panel is used when there is no surface style, when glass is off, or when
    // glass_panel_shape yields no shape.
    if (style && style->glass_enabled) {
        if (const auto shapes = glass::glass_panel_shape(style->renderer, rect, corner_radius,
                                                         appearance::glass_tint(), style->strength)) {
            // With intersect set to false, the clip is the window rect itself rather than its
            // overlap with the current clip rect.
            painter.PushClipRect(rect.Min, rect.Max, false);
            glass::add_glass_shapes(painter, *shapes, state.glass_arena);
            painter.PopClipRect();
            // Returning here skips the solid fill and outline.
            return;
        }
    }
    painter.AddRectFilled(rect.Min, rect.Max, solid_fill, corner_radius);
    painter.AddRect(rect.Min, rect.Max, solid_outline, corner_radius, 0, 1.0f);
}

}  // namespace

void tool_shelf_window(AppState& state, platform::GuiContext& gui, float available_width) {
    const ScreenRect& shelf = state.tool_options_rect;
    // One motion context per frame, shared by the background and, through paint, by the bar.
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
    // Painted after Begin and before the bar into the same draw list, so the bar's widgets land on
    // top of the panel.
    paint_background(state, motion, ImGui::GetCurrentWindow()->Rect());

    lasso_ui::tool_options_bar(state, gui, paint, available_width);
    ImGui::End();
}

}  // namespace app::canvas
