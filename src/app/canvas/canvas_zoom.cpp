/*
 * Computes the fit zoom, records zoom changes so the view can keep its top row, and draws the zoom
 * bar, whose buttons step the zoom, show it as a percentage and fit it.
 */
#include "app/canvas/canvas_zoom.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/canvas_layout.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"

namespace app::canvas {

namespace {

constexpr float fit_allowance = 72.0f + 16.0f;

}  // namespace

float fit_zoom(float available_width, bool script_shown, std::uint32_t chapter_width) {
    // The width left after the script column and 88 points of margin, at least 1, divided by the
    // chapter width. A 1000-point view with no script column and an 800-pixel chapter gives 912 /
    // 800 = 1.14.
    const float width = std::max(available_width - (script_shown ? script_column_width : 0.0f) - fit_allowance, 1.0f);
    return std::clamp(width / static_cast<float>(std::max(chapter_width, 1u)), min_zoom, max_zoom);
}

void change_zoom(AppState& state, float zoom) {
    CanvasView& view = state.canvas_view;
    // Only the first change before the view applies it records top_y, so several changes in one
    // frame keep the original row; nothing is recorded while the zoom is still unset.
    if (view.zoom > 0.0f && !(zoom == view.zoom) && !view.pending_top) view.pending_top = view.top_y;
    view.zoom = zoom;
}

void zoom_bar(AppState& state, motion::MotionContext& motion, float available_width) {
    CanvasView& view = state.canvas_view;
    if (motion::small_button(motion, "−").clicked) {
        change_zoom(state, std::max(view.zoom - zoom_step, min_zoom));
        view.fit = false;
    }
    ImGui::SameLine();
    ui::label(fmt::format("{:.0f}%", view.zoom * 100.0f), 12.0f);
    ImGui::SameLine();
    if (motion::small_button(motion, "+").clicked) {
        change_zoom(state, std::min(view.zoom + zoom_step, max_zoom));
        view.fit = false;
    }
    ImGui::SameLine();
    motion::MotionButton fit = motion::motion_button("Fit");
    fit.selected = view.fit;
    if (motion::show(fit, motion).clicked) {
        const model::Chapter* chapter = active_chapter(state);
        if (chapter) change_zoom(state, fit_zoom(available_width, state.script_column_shown, chapter->width));
        view.fit = true;
    }
}

}  // namespace app::canvas
