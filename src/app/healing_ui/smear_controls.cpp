/*
 * Shows the smear controls of a Motion effect and starts its smear job. start_smear_job finds the
 * effect's source layer in the active chapter. It gathers that layer's asset bytes, lasso, clip,
 * crop, placement and opacity, together with the effect's angle, length and threshold, into a
 * SmearJob. That job then goes to the background slot.
 */
#include "app/healing_ui/smear_controls.hpp"

#include <imgui.h>

#include <algorithm>
#include <utility>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/healing_ui/smear_job.hpp"
#include "app/motion/motion_button.hpp"
#include "app/story_file/background_slot.hpp"

namespace app::healing_ui {

void start_smear_job(AppState& state, platform::GuiContext& gui, const model::Motion& effect) {
    // A taken slot returns here, before any status is set.
    if (state.background_job) return;
    const model::Chapter* chapter = canvas::active_chapter(state);
    const model::Layer* source = chapter ? canvas::find_layer(*chapter, effect.source_layer) : nullptr;
    if (source == nullptr) {
        state.status = "The source image is no longer in this chapter";
        return;
    }
    const auto* image = std::get_if<model::Image>(&source->kind);
    if (image == nullptr) return;
    // The job shares this bytes pointer rather than copying the store, so a missing entry or null
    // bytes leaves nothing to smear.
    const auto bytes = state.image_store.find(image->asset_id);
    if (bytes == state.image_store.end() || !bytes->second) return;

    SmearJob job{
        .image = bytes->second,
        .lasso = image->mask,
        .clip = image->clip,
        .crop = image->source_rect,
        .source_layer = source->id,
        .story_generation = state.story_generation,
        .edit_generation = state.edit_generation,
        .chapter_id = chapter->id,
        .rect = {source->x, source->y, source->width, source->height},
        .opacity = source->opacity,
        .angle = effect.angle,
        .length = effect.length,
        .threshold = effect.smear_threshold,
    };
    story_file::start_background_job(
        state, "Generating smear…", [job = std::move(job)] { return run_smear_job(job); }, gui.repaint);
}

void smear_controls(model::Motion& effect, AppState& state, platform::GuiContext& gui, motion::MotionContext& motion) {
    // ImGui edits an int, so the uint8_t threshold is widened first and clamped back to 0..255
    // before it is narrowed.
    int threshold = effect.smear_threshold;
    if (ImGui::SliderInt("Threshold", &threshold, 0, 255)) {
        effect.smear_threshold = static_cast<std::uint8_t>(std::clamp(threshold, 0, 255));
    }
    // free both disables the button and guards the click, so a click while the slot is taken
    // starts nothing.
    const bool free = !state.background_job;
    if (motion::add_enabled_button(motion, free, motion::motion_button("Generate smear")).clicked && free) {
        start_smear_job(state, gui, effect);
    }
}

}  // namespace app::healing_ui
