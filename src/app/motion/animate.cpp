/*
 * Turns targets into eased values frame by frame. Each animation's MotionTrack lives in UI memory
 * under its key, its duration comes from the motion level, and ease_motion gives the value. A new
 * target restarts the track from the value shown now. A finished track is collapsed so it stays at
 * rest. animate_rect drives four such values per rectangle.
 */
#include "app/motion/animate.hpp"

#include <imgui_internal.h>

#include <cmath>

#include "app/motion/ease_motion.hpp"
#include "app/motion/motion_level.hpp"

namespace app::motion {

namespace {

constexpr float calm_seconds = 0.15f;
constexpr float lively_seconds = 0.19f;
constexpr float lively_spring_seconds = 0.32f;

// Off gives zero seconds, which ease_motion treats as landing on the target at once; the final
// return covers a level outside the enum.
float duration_for(MotionLevel level, bool spring) {
    switch (level) {
        case MotionLevel::Off:
            return 0.0f;
        case MotionLevel::Calm:
            return calm_seconds;
        case MotionLevel::Lively:
            return spring ? lively_spring_seconds : lively_seconds;
    }
    return 0.0f;
}

}  // namespace

float animate_value(MotionContext& context, ui_memory::Key id, float target, bool spring) {
    const MotionLevel level = motion_level(context.memory);
    const float duration = duration_for(level, spring);
    // A spring request under Calm still uses the cubic ease, over calm_seconds.
    const bool springs = spring && level == MotionLevel::Lively;
    const double now = context.now;
    if (!std::isfinite(target)) {
        // Easing towards a value that is not finite would only produce NaN
        // on the way: it lands at once.
        ui_memory::store(context.memory, id, MotionTrack{now, target, target});
        return target;
    }

    const MotionTrack* stored = ui_memory::find<MotionTrack>(context.memory, id);
    MotionTrack track = stored ? *stored : MotionTrack{now, target, target};
    // Retargeting mid-motion continues from the shown value. For example, going from 0 to 100 and
    // halfway through the cubic ease at t 0.5 shows 87.5; a new target of 50 starts a track from
    // 87.5 to 50, with no jump.
    if (track.to != target) {
        const float value = ease_motion(track, now, duration, springs).value;
        // A non-finite eased value, such as one left by an earlier infinite target, snaps to the
        // new target.
        track = std::isfinite(value) ? MotionTrack{now, value, target} : MotionTrack{now, target, target};
    }
    const EasedValue eased = ease_motion(track, now, duration, springs);
    // Setting from to the target makes from equal to, so later frames return at once without
    // running.
    if (!eased.running) track.from = target;
    ui_memory::store(context.memory, id, track);
    if (eased.running) request_repaint(context, 0.0);
    return eased.value;
}

ImRect animate_rect(MotionContext& context, ui_memory::Key id, const ImRect& rect) {
    const float x = animate_value(context, ui_memory::child(id, "x"), rect.Min.x, false);
    const float y = animate_value(context, ui_memory::child(id, "y"), rect.Min.y, false);
    const float width = animate_value(context, ui_memory::child(id, "width"), rect.GetWidth(), false);
    const float height = animate_value(context, ui_memory::child(id, "height"), rect.GetHeight(), false);
    // Right and bottom come from x plus width and y plus height, so each edge moves consistently
    // with the animated size.
    return {x, y, x + width, y + height};
}

}  // namespace app::motion
