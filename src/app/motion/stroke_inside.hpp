#pragma once

#include <imgui.h>
#include <imgui_internal.h>

namespace app::motion {

// Strokes the outline of `rect` with the whole line inside its edge. ImGui
// already draws a rectangle's outline half a point inside, which is exactly
// right for a 1-point line.
inline void stroke_inside(ImDrawList& draw_list, const ImRect& rect, ImU32 color, float radius, float width) {
    const float inset = width * 0.5f - 0.5f;
    draw_list.AddRect({rect.Min.x + inset, rect.Min.y + inset}, {rect.Max.x - inset, rect.Max.y - inset}, color, radius,
                      0, width);
}

}  // namespace app::motion
