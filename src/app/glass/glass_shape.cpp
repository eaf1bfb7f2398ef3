/*
 * Builds the shapes of a glass panel and records them into an ImGui draw list. glass_panel_shape
 * checks the rectangle, clamps the frost strength and the corner radius, and leaves out the blur
 * when the strength is 0. add_glass_shapes stores the blur's data in the arena and adds the paint
 * callback, followed by ImGui's reset sentinel. It then draws the fill and the hairline on top.
 * The callback receives the arena entry's address, so that entry must stay in place until the draw
 * list is rendered.
 */
#include "app/glass/glass_shape.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app::glass {

namespace {

constexpr float unusable_strength = 0.5f;
constexpr float max_corner_radius = 255.0f;

}  // namespace

std::optional<GlassShapes> glass_panel_shape(GlassRendererHandle renderer, const ImRect& rect, float radius,
                                             appearance::Color fill, float strength) {
    const bool finite = std::isfinite(rect.Min.x) && std::isfinite(rect.Min.y) && std::isfinite(rect.Max.x) &&
                        std::isfinite(rect.Max.y);
    if (!finite || !(rect.Max.x > rect.Min.x) || !(rect.Max.y > rect.Min.y)) return std::nullopt;
    // NaN or infinite strength becomes 0.5; a finite one is clamped to 0..1, so 1.7 gives 1 and
    // -0.2 gives 0.
    const float frost = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : unusable_strength;

    // NaN gives 0; otherwise the radius is rounded and clamped, so 12.4 becomes 12 and 300 becomes
    // 255.
    const float corner_radius = std::isnan(radius) ? 0.0f : std::clamp(std::round(radius), 0.0f, max_corner_radius);
    // A strength of 0 gives only the fill and the hairline, with no blur.
    if (!(frost > 0.0f)) return GlassShapes{rect, std::nullopt, fill, corner_radius};
    // The blur keeps the radius as given, while the drawn shapes use the clamped corner_radius.
    return GlassShapes{rect, GlassPaint{std::move(renderer), radius, frost}, fill, corner_radius};
}

void add_glass_shapes(ImDrawList& draw_list, const GlassShapes& shapes, GlassArena& arena) {
    if (shapes.blur) {
        const ImGuiIO& io = ImGui::GetIO();
        // The framebuffer width uses the x scale and the height the y scale; pixels per point
        // comes from x alone.
        const float scale = io.DisplayFramebufferScale.x;
        GlassCallbackData& data = arena.entries.emplace_back(
            GlassCallbackData{*shapes.blur, shapes.rect, scale, static_cast<int>(std::lround(io.DisplaySize.x * scale)),
                              static_cast<int>(std::lround(io.DisplaySize.y * io.DisplayFramebufferScale.y))});
        draw_list.AddCallback(glass_draw_callback, &data);
        // The blur callback changes GL state, so the sentinel makes the renderer set its own state
        // again before the fill is drawn.
        draw_list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    }
    draw_list.AddRectFilled(shapes.rect.Min, shapes.rect.Max, appearance::to_imgui_color(shapes.fill),
                            shapes.corner_radius);
    // ImGui strokes a rectangle half a point inside its edge: the 1-point
    // hairline lies wholly inside the surface.
    draw_list.AddRect(shapes.rect.Min, shapes.rect.Max, appearance::to_imgui_color(glass_hairline),
                      shapes.corner_radius, 0, 1.0f);
}

void glass_draw_callback(const ImDrawList*, const ImDrawCmd* command) {
    // ClipRect is the clip in force where the callback sits in the list.
    const auto& data = *static_cast<const GlassCallbackData*>(command->UserCallbackData);
    paint_glass_callback(
        data.paint, {data.surface, command->ClipRect, data.pixels_per_point, data.screen_width, data.screen_height});
}

}  // namespace app::glass
