/*
 * Routes the canvas pointer events (click, drag start, each drag frame and release) to the active
 * tool. Point-collecting tools fill state.tool_points between drag start and release. The release
 * hands those points to a selection, healing, blur or wind job, and end_drag_state then clears the
 * drag fields. A drag reads the combine mode from Alt and Shift once at its start and keeps it in
 * state.selection_combine, so keys pressed mid-drag do not change it. Image targeting prefers the
 * selected layer and otherwise falls back to the topmost usable image under the pointer.
 */
#include "app/canvas/tool_input.hpp"

#include <algorithm>
#include <ranges>
#include <span>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/brush_stroke.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/hit_test.hpp"
#include "app/canvas/move_drags.hpp"
#include "app/canvas/move_layer.hpp"
#include "app/canvas/new_bubble.hpp"
#include "app/canvas/source_point.hpp"
#include "app/canvas/tool_gestures.hpp"
#include "app/effects_ui/add_effect_layer.hpp"
#include "app/healing_ui/start_healing_job.hpp"
#include "app/lasso_ui/smart_lasso.hpp"
#include "app/lasso_ui/start_selection_job.hpp"
#include "app/script_ui/add_script_beat.hpp"
#include "base/saturating_cast.hpp"

namespace app::canvas {

namespace {

// Side, in chapter pixels, of the square effect layer that a Glint click adds, centred on the
// click.
constexpr float glint_size = 80.0f;

// Reads the keys at the moment of the call; a one-point Smart Lasso click therefore uses the keys
// held when it is clicked.
clipping::MaskCombine held_combine() {
    const ImGuiIO& io = ImGui::GetIO();
    return selection_combine_for(io.KeyAlt, io.KeyShift);
}

bool is_image(const model::Layer* layer) { return layer && std::holds_alternative<model::Image>(layer->kind); }

// Hidden or locked images are never tool targets here.
bool usable_image(const model::Layer* layer) { return is_image(layer) && layer->visible && !layer->locked; }

// The topmost visible, unlocked Image layer whose rectangle holds the point.
model::Layer* image_under(model::Chapter& chapter, model::Point point) {
    // The last layers in the list count as topmost, so the search runs from the back.
    for (model::Layer& layer : std::views::reverse(chapter.layers)) {
        if (usable_image(&layer) && rect_contains(layer, point)) return &layer;
    }
    return nullptr;
}

// Choosing a layer, or none, also drops any selected asset.
void select_layer(AppState& state, std::optional<std::uint64_t> id) {
    state.selected_layer = id;
    state.selected_asset.reset();
}

void magic_eraser_click(AppState& state, platform::GuiContext& gui, model::Point point) {
    model::Chapter* chapter = active_chapter(state);
    if (!chapter) return;
    // value_or(0) only gives find_layer an id to look up. The has-value check below keeps a layer
    // with id 0 from being taken when nothing is selected.
    model::Layer* target = find_layer(*chapter, state.selected_layer.value_or(0));
    // The selected layer is used only when it is a usable image under the click; otherwise the
    // image under the click is used.
    if (!state.selected_layer || !usable_image(target) || !rect_contains(*target, point)) {
        target = image_under(*chapter, point);
    }
    if (!target) return;
    const auto& image = std::get<model::Image>(target->kind);
    // The asset supplies the pixel size. Without the asset there is no pixel to sample, and
    // nothing happens.
    const auto asset = std::ranges::find(state.story.assets, image.asset_id, &model::Asset::id);
    if (asset == state.story.assets.end()) return;
    const model::Point uv = source_point(*target, image, point);
    select_layer(state, target->id);
    // uv is 0..1 over the whole image, so scaling by the asset's size gives the clicked pixel;
    // saturating_cast keeps out-of-range values within uint32_t. The eraser always subtracts,
    // whatever keys are held.
    lasso_ui::start_selection_job(
        state, gui,
        lasso_ui::ColorRemoval{base::saturating_cast<std::uint32_t>(uv.x * static_cast<float>(asset->width)),
                               base::saturating_cast<std::uint32_t>(uv.y * static_cast<float>(asset->height)),
                               state.magic_eraser_connected},
        clipping::MaskCombine::Subtract);
}

// The image layer a selection drag works on, which becomes the selected layer.
void choose_selection_target(AppState& state, model::Point press) {
    model::Chapter* chapter = active_chapter(state);
    if (!chapter) return;
    const model::Layer* selected = find_active_layer(state, state.selected_layer);
    // An unlocked selected image stays the target even when it is hidden or the press is outside
    // it; select_polygon checks visibility again at release.
    if (is_image(selected) && !selected->locked) return;
    const model::Layer* under = image_under(*chapter, press);
    // With no image under the press, the selection is cleared and the release finds no target.
    state.selected_layer = under ? std::optional<std::uint64_t>(under->id) : std::nullopt;
}

// The end of a Selection, Crop or Lasso drag: its polygon on the selected image.
void select_polygon(AppState& state, platform::GuiContext& gui, std::span<const model::Point> points) {
    // Fewer than three points cannot enclose an area.
    if (points.size() < 3) return;
    const model::Layer* layer = find_active_layer(state, state.selected_layer);
    if (!usable_image(layer)) return;
    std::vector<model::Point> polygon =
        selection_polygon(*layer, std::get<model::Image>(layer->kind), points);
    // Cutting to the image can leave fewer than three points when the drag lies outside it.
    if (polygon.size() < 3) {
        state.status = "The selection is outside the image";
        return;
    }
    // The combine mode is the one stored at drag start, not the keys held at release.
    lasso_ui::start_selection_job(state, gui, lasso_ui::LassoPolygon{std::move(polygon)}, state.selection_combine);
}

// Clears the drag fields in one place, so each release ends the same way whichever tool ran.
void end_drag_state(AppState& state) {
    state.tool_points.clear();
    state.pressed_layer.reset();
    state.pointer_drag.reset();
    state.resize_drag.reset();
    state.move_drag.reset();
    state.snap_guides.clear();
}

}  // namespace

void tool_click(AppState& state, platform::GuiContext& gui, model::Point point) {
    const model::Chapter* chapter = active_chapter(state);
    if (!chapter) return;
    switch (state.active_tool) {
        case CanvasTool::Move:
        case CanvasTool::Selection:
        case CanvasTool::Crop:
        // With these tools, a click only picks the layer under it, or none.
        case CanvasTool::Lasso: select_layer(state, hit_test_layers(chapter->layers, point)); return;
        case CanvasTool::SmartLasso: {
            // A click becomes a one-point stroke, combined by the keys held now.
            const model::Point stroke[] = {point};
            lasso_ui::smart_lasso(state, gui, stroke, held_combine());
            return;
        }
        case CanvasTool::MagicEraser: magic_eraser_click(state, gui, point); return;
        case CanvasTool::Brush:
            begin_brush_stroke(state, point);
            state.pressed_layer.reset();
            return;
        case CanvasTool::ContentAwareBrush:
            // A click heals one patch of healing_brush_size at the point.
            healing_ui::start_healing_job(state, gui, healing_ui::BrushPatch{{point}, state.healing_brush_size});
            return;
        case CanvasTool::MotionBlur: {
            const model::Point stroke[] = {point};
            healing_ui::motion_blur_from_stroke(state, gui, stroke);
            return;
        }
        case CanvasTool::Glint:
            // The square is centred on the click: with glint_size 80, a click at (100, 100) gives
            // a layer from (60, 60) to (140, 140).
            effects_ui::add_effect_layer(
                state, "Glint",
                {point.x - glint_size * 0.5f, point.y - glint_size * 0.5f, glint_size, glint_size},
                model::Glint{.angle = 0.0f, .color = {220, 245, 255, 255}, .glow = 0.5f, .rays = 4});
            return;
        case CanvasTool::Wind: {
            const model::Point stroke[] = {point};
            effects_ui::add_wind(state, stroke);
            return;
        }
        case CanvasTool::Bubble: add_bubble(state, point); return;
        // Only the vertical position is passed on for the script beat.
        case CanvasTool::Beat: script_ui::add_script_beat(state, point.y); return;
    }
}

void tool_drag_start(AppState& state, model::Point press, const PagePlace& place) {
    switch (state.active_tool) {
        case CanvasTool::Move: start_move_tool_drag(state, press, place); return;
        case CanvasTool::Selection:
        case CanvasTool::Crop:
        // Selection, Crop and Lasso first fix their target layer, then share the point setup
        // below.
        case CanvasTool::Lasso: choose_selection_target(state, press); [[fallthrough]];
        case CanvasTool::SmartLasso:
        case CanvasTool::ContentAwareBrush:
        case CanvasTool::MotionBlur:
        case CanvasTool::Wind:
            state.selection_combine = held_combine();
            // The press seeds the list, which add_stroke_point needs to be non-empty.
            state.tool_points = {press};
            return;
        case CanvasTool::Brush: begin_brush_stroke(state, press); return;
        case CanvasTool::MagicEraser:
        case CanvasTool::Glint:
        case CanvasTool::Bubble:
        case CanvasTool::Beat: return;
    }
}

void tool_drag(AppState& state, platform::GuiContext& gui, model::Point pointer, const PagePlace& place) {
    switch (state.active_tool) {
        case CanvasTool::Move: continue_move_tool_drag(state, gui, pointer, place); return;
        case CanvasTool::Selection:
        case CanvasTool::Crop:
            // The rectangle is rebuilt from the first point each frame. drag_rectangle puts that
            // point first, so front() stays the press.
            if (!state.tool_points.empty()) state.tool_points = drag_rectangle(state.tool_points.front(), pointer, true);
            return;
        case CanvasTool::Lasso:
        case CanvasTool::SmartLasso:
        case CanvasTool::ContentAwareBrush:
        case CanvasTool::MotionBlur:
        // The zoom comes from the page placement, so the minimum step follows the current view.
        case CanvasTool::Wind: add_stroke_point(state.tool_points, pointer, state.stabilizer, place.zoom); return;
        case CanvasTool::Brush: extend_brush_stroke(state, pointer, place.zoom); return;
        case CanvasTool::MagicEraser:
        case CanvasTool::Glint:
        case CanvasTool::Bubble:
        case CanvasTool::Beat: return;
    }
}

void tool_drag_end(AppState& state, platform::GuiContext& gui, std::optional<model::Point> pointer,
                   const PagePlace& place) {
    // The jobs below may touch the state's points; they work on their own copy.
    std::vector<model::Point> points = std::move(state.tool_points);
    // A moved-from vector is valid but unspecified, so it is cleared explicitly.
    state.tool_points.clear();
    switch (state.active_tool) {
        case CanvasTool::Move:
            // A Move release applies the final pointer position only while a move drag is running.
            if (state.move_drag && pointer) update_move(state, gui, *pointer, place.interaction, place.origin);
            break;
        case CanvasTool::Selection:
        case CanvasTool::Crop:
            // At release, the four-corner open rectangle replaces the closed five-point outline
            // shown while dragging. Without a release pointer, the last dragged outline is used.
            if (!points.empty() && pointer) points = drag_rectangle(points.front(), *pointer, false);
            select_polygon(state, gui, points);
            break;
        case CanvasTool::Lasso:
            // A release at the last point adds nothing, so the polygon never ends on a repeated
            // point.
            end_lasso_points(points, pointer);
            select_polygon(state, gui, points);
            break;
        case CanvasTool::Brush: finish_brush_stroke(state, pointer); break;
        case CanvasTool::SmartLasso:
            // A drag that never started leaves no points, and no job runs.
            if (points.empty()) break;
            if (pointer) end_smart_lasso_points(points, *pointer);
            lasso_ui::smart_lasso(state, gui, points, state.selection_combine);
            break;
        case CanvasTool::MotionBlur:
            if (points.empty()) break;
            // The release point joins without add_stroke_point's distance check or point cap.
            if (pointer) points.push_back(*pointer);
            healing_ui::motion_blur_from_stroke(state, gui, points);
            break;
        case CanvasTool::Wind:
            if (points.empty()) break;
            if (pointer) points.push_back(*pointer);
            effects_ui::add_wind(state, points);
            break;
        case CanvasTool::ContentAwareBrush:
            if (points.empty()) break;
            if (pointer) points.push_back(*pointer);
            healing_ui::start_healing_job(state, gui, healing_ui::BrushPatch{points, state.healing_brush_size});
            break;
        case CanvasTool::MagicEraser:
        case CanvasTool::Glint:
        case CanvasTool::Bubble:
        case CanvasTool::Beat: break;
    }
    // This runs for every tool, so no drag state outlives the release even when the job was
    // skipped.
    end_drag_state(state);
}

}  // namespace app::canvas
