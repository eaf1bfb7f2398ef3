/*
 * Paints an icon by mapping each of its shapes from the 24-unit grid into a screen rectangle and
 * adding it to an ImGui draw list. icon_grid fits a centred square of side min(width, height) into
 * the rectangle, grid_to_screen scales and offsets grid points through that square, and paint_icon
 * walks icon_shapes in painting order, choosing a draw call by shape kind. Line width and
 * rectangle corner radius are passed unscaled, so they stay the same at every icon size.
 */
#include "app/icons/paint_icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/motion/stroke_inside.hpp"

namespace app::icons {

namespace {

constexpr float grid_size = 24.0f;
constexpr float stroke_width = 1.7f;
constexpr float rectangle_radius = 2.0f;
// A path longer than this is painted through its first 25 points only.
constexpr std::size_t longest_path = 25;

}  // namespace

IconGrid icon_grid(const ImRect& rect) {
    const float width = rect.Max.x - rect.Min.x;
    const float height = rect.Max.y - rect.Min.y;
    // A NaN height lets the width alone set the unit; otherwise the smaller side does, e.g. a 48 x
    // 30 rectangle gives 30 / 24 = 1.25 points per grid unit.
    const float unit = (std::isnan(height) ? width : std::min(width, height)) / grid_size;
    const float half = grid_size * 0.5f * unit;
    // Continuing the 48 x 30 example at (0, 0): half = 12 * 1.25 = 15, so the origin is (24 - 15,
    // 15 - 15) = (9, 0).
    return {{(rect.Min.x + rect.Max.x) * 0.5f - half, (rect.Min.y + rect.Max.y) * 0.5f - half}, unit};
}

ImVec2 grid_to_screen(const IconGrid& grid, GridPoint point) {
    return {grid.origin.x + point.x * grid.unit, grid.origin.y + point.y * grid.unit};
}

void paint_icon(ImDrawList& draw_list, const ImRect& rect, Icon icon, appearance::Color color) {
    // ImGui draws straight alpha: with alpha 0 nothing would show.
    if (color.a == 0) return;
    const IconGrid grid = icon_grid(rect);
    const ImU32 colour = appearance::to_imgui_color(color);
    for (const IconShape& shape : icon_shapes(icon)) {
        switch (shape.kind) {
            case ShapeKind::Path: {
                std::array<ImVec2, longest_path> points;
                // The points go into a fixed stack array, so the count is clamped to its 25 slots.
                const std::size_t count = std::min(shape.points.size(), points.size());
                for (std::size_t i = 0; i < count; ++i) points[i] = grid_to_screen(grid, shape.points[i]);
                draw_list.AddPolyline(points.data(), static_cast<int>(count), colour, ImDrawFlags_None, stroke_width);
                break;
            }
            case ShapeKind::Rectangle:
                // Reads points[0] and points[1] as opposite corners; the radius is in screen
                // points, not grid units.
                motion::stroke_inside(
                    draw_list, ImRect(grid_to_screen(grid, shape.points[0]), grid_to_screen(grid, shape.points[1])),
                    colour, rectangle_radius, stroke_width);
                break;
            case ShapeKind::StrokedCircle:
                // A segment count of 0 leaves ImGui to choose the segments from the radius.
                draw_list.AddCircle(grid_to_screen(grid, shape.points[0]), shape.radius * grid.unit, colour, 0,
                                    stroke_width);
                break;
            case ShapeKind::FilledCircle:
                draw_list.AddCircleFilled(grid_to_screen(grid, shape.points[0]), shape.radius * grid.unit, colour);
                break;
        }
    }
}

}  // namespace app::icons
