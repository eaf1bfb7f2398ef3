/*
 * Carves the frame's fixed panels out of the display. begin_panel_layout resets the free rectangle
 * to the whole display. Each begin_panel then takes its rectangle from one edge of what is left,
 * opens an immovable borderless window there, draws the edge stroke and opens a child window for
 * the body inside the margins. Panels therefore take space in the order they are drawn. Each
 * begin_panel must be closed by end_panel, which ends the child and then the window. The shared
 * flags let is_panel_window recognise these windows.
 */
#include "app/ui/panel_layout.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

namespace app::ui {

namespace {

// is_panel_window requires every one of these bits; NoBringToFrontOnFocus keeps panels beneath
// floating windows when they are clicked.
constexpr ImGuiWindowFlags panel_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

}  // namespace

PanelSpec side_panel(std::string_view id, PanelSide side, float width, float margin) {
    return {.id = id,
            .side = side,
            .size = width,
            .fill = {41, 43, 47, 255},
            .stroke = {1.0f, {32, 33, 36, 255}},
            .margin_left = margin,
            .margin_right = margin,
            .margin_top = margin,
            .margin_bottom = margin};
}

// Tests the root window so that a panel's body child counts as the panel.
bool is_panel_window(const ImGuiWindow& window) {
    const ImGuiWindow& root = window.RootWindow != nullptr ? *window.RootWindow : window;
    return (root.Flags & panel_flags) == panel_flags;
}

void begin_panel_layout(PanelLayout& layout, float display_width, float display_height) {
    // A negative display size gives an empty free rectangle rather than an inverted one.
    layout.free = {0.0f, 0.0f, std::max(display_width, 0.0f), std::max(display_height, 0.0f)};
}

// Clamps the panel's size to the free space. From free {0, 0, 800, 600}, Top with size 40 gives
// {0, 0, 800, 40}, and Left with size 1000 takes the whole 800 width. Central takes everything
// that is left.
ScreenRect panel_rect_for(const ScreenRect& free, const PanelSpec& panel) {
    const float width = std::max(free.max_x - free.min_x, 0.0f);
    const float height = std::max(free.max_y - free.min_y, 0.0f);
    switch (panel.side) {
        case PanelSide::Top:
            return {free.min_x, free.min_y, free.max_x, free.min_y + std::min(panel.size, height)};
        case PanelSide::Bottom:
            return {free.min_x, free.max_y - std::min(panel.size, height), free.max_x, free.max_y};
        case PanelSide::Left:
            return {free.min_x, free.min_y, free.min_x + std::min(panel.size, width), free.max_y};
        case PanelSide::Right:
            return {free.max_x - std::min(panel.size, width), free.min_y, free.max_x, free.max_y};
        case PanelSide::Central:
            break;
    }
    return {free.min_x, free.min_y, free.min_x + width, free.min_y + height};
}

ScreenRect begin_panel(PanelLayout& layout, const PanelSpec& panel) {
    const ScreenRect rect = panel_rect_for(layout.free, panel);
    switch (panel.side) {
        case PanelSide::Top: layout.free.min_y = rect.max_y; break;
        case PanelSide::Bottom: layout.free.max_y = rect.min_y; break;
        case PanelSide::Left: layout.free.min_x = rect.max_x; break;
        case PanelSide::Right: layout.free.max_x = rect.min_x; break;
        // Central leaves a zero-width free rectangle, so any panel drawn after it gets no width.
        case PanelSide::Central: layout.free.min_x = layout.free.max_x; break;
    }

    ImGui::SetNextWindowPos({rect.min_x, rect.min_y});
    ImGui::SetNextWindowSize({rect.max_x - rect.min_x, rect.max_y - rect.min_y});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, appearance::to_imgui_color(panel.fill));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    // Bars are thinner than the toolkit's smallest window.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1.0f, 1.0f});
    const std::string id(panel.id);
    ImGui::Begin(id.c_str(), nullptr, panel_flags);
    // Begin has already read the pushed style, so the style can be popped at once.
    ImGui::PopStyleVar(4);
    ImGui::PopStyleColor();

    if (panel.stroke.width > 0.0f) {
        // The stroke sits on the edge that faces the rest of the window.
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const ImU32 color = appearance::to_imgui_color(panel.stroke.color);
        // Offset by half the stroke width so the line lies inside the rectangle: a 1-point stroke
        // on a Top panel runs at max_y - 0.5.
        const float half = panel.stroke.width * 0.5f;
        switch (panel.side) {
            case PanelSide::Top:
                draw->AddLine({rect.min_x, rect.max_y - half}, {rect.max_x, rect.max_y - half}, color, panel.stroke.width);
                break;
            case PanelSide::Bottom:
                draw->AddLine({rect.min_x, rect.min_y + half}, {rect.max_x, rect.min_y + half}, color, panel.stroke.width);
                break;
            case PanelSide::Left:
                draw->AddLine({rect.max_x - half, rect.min_y}, {rect.max_x - half, rect.max_y}, color, panel.stroke.width);
                break;
            case PanelSide::Right:
                draw->AddLine({rect.min_x + half, rect.min_y}, {rect.min_x + half, rect.max_y}, color, panel.stroke.width);
                break;
            case PanelSide::Central:
                break;
        }
    }
    // The body lives inside the inner margin.
    const ImVec2 body_min{rect.min_x + panel.margin_left, rect.min_y + panel.margin_top};
    // Kept at least 1 because BeginChild reads a size of 0 or less as relative to the remaining
    // space; margins wider than the panel would otherwise change the body's size.
    const ImVec2 body_size{std::max(rect.max_x - rect.min_x - panel.margin_left - panel.margin_right, 1.0f),
                           std::max(rect.max_y - rect.min_y - panel.margin_top - panel.margin_bottom, 1.0f)};
    ImGui::SetCursorScreenPos(body_min);
    // Transparent so the panel's fill shows through the body.
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
    // A bar holds one row that may stand into its margins; it never scrolls.
    const bool bar = panel.side == PanelSide::Top || panel.side == PanelSide::Bottom;
    ImGui::BeginChild("body", body_size, false,
                      ImGuiWindowFlags_NoBackground |
                          (bar ? ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse : 0));
    ImGui::PopStyleColor();
    return rect;
}

// Closes the body child and then the panel window, the reverse of begin_panel's order.
void end_panel() {
    ImGui::EndChild();
    ImGui::End();
}

}  // namespace app::ui
