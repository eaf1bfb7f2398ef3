#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include "app/appearance/color.hpp"
#include "app/icons/icon.hpp"
#include "app/icons/icon_shapes.hpp"

namespace app::icons {

// Where the 24-unit grid lands in a rectangle: a square of side
// min(width, height) centred in it; unit is one grid unit in points.
struct IconGrid {
    ImVec2 origin;
    float unit = 0.0f;
};

[[nodiscard]] IconGrid icon_grid(const ImRect& rect);
[[nodiscard]] ImVec2 grid_to_screen(const IconGrid& grid, GridPoint point);

// Adds the icon's shapes to the draw list: lines 1.7 points wide at every
// size, in `color`.
void paint_icon(ImDrawList& draw_list, const ImRect& rect, Icon icon, appearance::Color color);

}  // namespace app::icons
