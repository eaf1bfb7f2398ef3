/*
 * Draws an arc that covers three quarters of a circle and turns once per second by the motion
 * context's clock, asking for a frame every sixtieth of a second.
 */
#include "app/ui/spinner.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <numbers>

namespace app::ui {

namespace {

constexpr double turns_per_second = 1.0;
constexpr double frame_seconds = 1.0 / 60.0;
constexpr float arc_share = 0.75f;
constexpr int arc_segments = 24;
constexpr float stroke_width = 2.0f;

}  // namespace

motion::Response spinner(motion::MotionContext& context, float size, appearance::Color color) {
    const motion::Response item = motion::sense_item(0, {size, size});
    motion::request_repaint(context, frame_seconds);
    if (!item.visible) return item;
    constexpr float full_turn = 2.0f * std::numbers::pi_v<float>;
    // The start angle comes from the fractional turn: at now = 2.25 seconds it is a quarter turn,
    // pi/2.
    const auto start = static_cast<float>(std::fmod(context.now * turns_per_second, 1.0)) * full_turn;
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    // The radius leaves room for the stroke inside the item.
    draw_list.PathArcTo(item.rect.GetCenter(), size * 0.5f - stroke_width, start, start + arc_share * full_turn,
                        arc_segments);
    draw_list.PathStroke(appearance::to_imgui_color(color), 0, stroke_width);
    return item;
}

}  // namespace app::ui
