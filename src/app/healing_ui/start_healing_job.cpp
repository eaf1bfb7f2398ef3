/*
 * Starts healing jobs in the background slot. start_healing_job copies the active chapter and the
 * whole image store into a HealingJob, so the worker reads its own snapshot. It also tags the job
 * with the current generations, which apply_image_ready compares later. The Motion Blur helpers
 * turn a stroke into a MotionBlur mode and take its angle from the stroke when asked.
 */
#include "app/healing_ui/start_healing_job.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/healing_ui/healing_job.hpp"
#include "app/story_file/background_slot.hpp"

namespace app::healing_ui {

void start_healing_job(AppState& state, platform::GuiContext& gui, HealingMode mode) {
    if (state.background_job) {
        state.status = "Wait for the current operation to finish";
        return;
    }
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return;
    // Initialisers run in declaration order, so name reads mode before mode is moved into the job.
    HealingJob job{
        .chapter = *chapter,
        .images = state.image_store,
        .name = std::holds_alternative<MotionBlur>(mode) ? "Motion blur" : "Content-aware patch",
        .mode = std::move(mode),
        .story_generation = state.story_generation,
        .edit_generation = state.edit_generation,
    };
    story_file::start_background_job(
        state, "Blending surroundings…", [job = std::move(job)] { return run_healing_job(job); }, gui.repaint);
}

float motion_blur_angle(std::span<const model::Point> points, bool follow_stroke, float set_angle) {
    if (!follow_stroke || points.size() < 2) return set_angle;
    const model::Point first = points.front();
    const model::Point last = points.back();
    // 57.29578 is 180 / pi and turns atan2's radians into degrees; a stroke from (0, 0) to (10,
    // 10) gives 45.
    return std::atan2(last.y - first.y, last.x - first.x) * 57.29578f;
}

void motion_blur_from_stroke(AppState& state, platform::GuiContext& gui, std::span<const model::Point> points) {
    const float angle = motion_blur_angle(points, state.motion_blur_follow_stroke, state.motion_blur_angle);
    // The points are copied into a vector because the job outlives the caller's span.
    start_healing_job(state, gui,
                      MotionBlur{std::vector<model::Point>(points.begin(), points.end()), state.motion_blur_size,
                                 state.motion_blur_amount, angle});
}

}  // namespace app::healing_ui
