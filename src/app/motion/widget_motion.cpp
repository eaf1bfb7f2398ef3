/*
 * Turns a widget's Response into its animation state for this frame. Hover, selection and press
 * are each animated under children of the "motion" key of the widget's id. The press value then
 * becomes a draw scale, fixed at 1 when the motion level is Off.
 */
#include "app/motion/widget_motion.hpp"

#include <algorithm>

#include "app/motion/animate.hpp"
#include "app/motion/ease_motion.hpp"
#include "app/motion/motion_level.hpp"

namespace app::motion {

namespace {

constexpr float press_shrink = 0.03f;
constexpr float min_scale = 0.958f;
constexpr float max_scale = 1.012f;

}  // namespace

WidgetMotion widget_motion(MotionContext& context, const Response& response, bool selected) {
    const ui_memory::Key base = ui_memory::child(ui_memory::Key{response.id}, "motion");
    const ui_memory::Key press_key = ui_memory::child(base, "press");
    WidgetMotion motion;
    const bool hover_target = response.enabled && (response.hovered || response.focused);
    motion.hover = animate_value(context, ui_memory::child(base, "hover"), hover_target ? 1.0f : 0.0f, false);
    // Hover counts only for enabled widgets and also follows keyboard focus, so a focused row
    // lights up like a hovered one.
    motion.selection = animate_value(context, ui_memory::child(base, "selection"), selected ? 1.0f : 0.0f, false);
    // Even a click shorter than one frame shows a full press and its spring back.
    if (response.enabled && response.clicked && !response.held) {
        ui_memory::store(context.memory, press_key, MotionTrack{context.now, 1.0f, 0.0f});
    }
    const bool pressed = response.enabled && response.held;
    motion.press = animate_value(context, press_key, pressed ? 1.0f : 0.0f, true);
    // Example: press 1 gives 1 - 0.03 = 0.97. The clamp to 0.958..1.012 bounds the spring's
    // overshoot, so a dip to press -0.5 would give 1.015 but is held at 1.012.
    motion.scale = motion_level(context.memory) == MotionLevel::Off
                       ? 1.0f
                       : std::clamp(1.0f - press_shrink * motion.press, min_scale, max_scale);
    return motion;
}

ImRect scaled_rect(const ImRect& rect, float scale) {
    const ImVec2 centre = rect.GetCenter();
    // For example, scale 0.97 on a 100-point-wide row makes it 97 wide, 1.5 points in from each
    // side.
    const ImVec2 half{rect.GetWidth() * 0.5f * scale, rect.GetHeight() * 0.5f * scale};
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

}  // namespace app::motion
