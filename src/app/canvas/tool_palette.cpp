/*
 * Draws the palette row: one icon button per entry of palette_tools, a vertical separator, Undo
 * and Redo, then the zoom bar at the right edge. Clicking a tool button makes it the active tool,
 * and the active tool's button is drawn selected. Item spacing is narrowed for the whole row and
 * restored after the zoom bar.
 */
#include "app/canvas/tool_palette.hpp"

#include <imgui.h>

#include <array>
#include <string_view>

#include "app/app_state.hpp"
#include "app/canvas/canvas_zoom.hpp"
#include "app/canvas/right_aligned.hpp"
#include "app/history/history.hpp"
#include "app/icons/icon_button.hpp"

namespace app::canvas {

namespace {

// Side in pixels of every square button in the row, tools and history alike.
constexpr float button_size = 30.0f;

// One palette button: the tool it selects, its icon and its tooltip.
struct PaletteTool {
    CanvasTool tool;
    icons::Icon icon;
    std::string_view hover_text;  // the name, then the hint
};

// Glint, Wind and Motion Blur are chosen from the shelf's Effects menu.
constexpr std::array<PaletteTool, 10> palette_tools{{
    {CanvasTool::Move, icons::Icon::Move, "Move\nV · Select and drag a layer"},
    {CanvasTool::Selection, icons::Icon::Selection, "Selection\nM - Select an image area"},
    {CanvasTool::Crop, icons::Icon::Crop, "Crop\nC - Crop an image area; use Edge for contour styles"},
    {CanvasTool::Lasso, icons::Icon::Lasso, "Lasso\nL · Draw around what to keep on the selected image"},
    {CanvasTool::SmartLasso, icons::Icon::SmartLasso,
     "Smart Lasso\nW · Brush to select · Shift adds · Left Alt subtracts"},
    {CanvasTool::MagicEraser, icons::Icon::MagicEraser, "Magic Eraser\nE · Click a solid color to remove it"},
    {CanvasTool::Brush, icons::Icon::Brush, "Brush\nB · Draw directly on your canvas"},
    {CanvasTool::ContentAwareBrush, icons::Icon::ContentAwareBrush,
     "Content-Aware Brush\nJ - Paint over an object to blend it into its surroundings"},
    {CanvasTool::Bubble, icons::Icon::Bubble, "Bubble\nT · Click to add dialogue, then aim its pointers"},
    {CanvasTool::Beat, icons::Icon::Beat, "Beat\nP · Click to add a script beat at that position"},
}};

// A disabled block around the icon button keeps a disabled button from being clicked. The false
// argument means a history button is never drawn as the selected one.
motion::Response history_button(bool enabled, icons::Icon icon, std::string_view tooltip,
                                motion::MotionContext& motion) {
    ImGui::BeginDisabled(!enabled);
    const motion::Response response = icons::icon_button(motion, icon, false, tooltip, button_size);
    ImGui::EndDisabled();
    return response;
}

}  // namespace

motion::Response undo_button(const AppState& state, motion::MotionContext& motion) {
    // Enabled while the undo stack has entries; Redo below checks the redo stack the same way.
    return history_button(!state.undo.empty(), icons::Icon::Undo, "Undo · Ctrl+Z", motion);
}

motion::Response redo_button(const AppState& state, motion::MotionContext& motion) {
    return history_button(!state.redo.empty(), icons::Icon::Redo, "Redo · Ctrl+Shift+Z", motion);
}

void palette_row(AppState& state, motion::MotionContext& motion, float available_width) {
    ImGui::BeginGroup();
    // The group lets the caller treat the whole row as one item.
    tool_palette(state, motion, available_width);
    ImGui::EndGroup();
}

void tool_palette(AppState& state, motion::MotionContext& motion, float available_width) {
    // Only the horizontal spacing changes; the vertical spacing keeps the style's value.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4.0f, ImGui::GetStyle().ItemSpacing.y});
    for (const PaletteTool& entry : palette_tools) {
        if (icons::icon_button(motion, entry.icon, state.active_tool == entry.tool, entry.hover_text, button_size)
                .clicked) {
            state.active_tool = entry.tool;
        }
        // SameLine after every button keeps the row on one line, including after the last tool,
        // before the separator.
        ImGui::SameLine();
    }
    // A 6-pixel gap on each side of the separator.
    ImGui::SameLine(0.0f, 6.0f);
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
    ImGui::SameLine(0.0f, 6.0f);
    if (undo_button(state, motion).clicked) history::undo(state);
    ImGui::SameLine();
    if (redo_button(state, motion).clicked) history::redo(state);
    // The zoom bar is drawn with the narrowed spacing, since PopStyleVar comes after it.
    right_aligned(motion.memory, "zoom_bar", [&] { zoom_bar(state, motion, available_width); });
    ImGui::PopStyleVar();
}

}  // namespace app::canvas
