/*
 * Moves a layer with snapping. begin_move records the press point, the layer's position and
 * content bounds, and the snap candidates. The candidates are the other visible, non-transparent
 * layers whose bounds meet the visible region plus a margin. Each frame, update_move recomputes
 * that region and rebuilds the candidates only when it changed. It then offsets the press-time
 * bounds by the pointer's movement and asks snap_rect for a correction against the page and the
 * candidates. The layer goes to its start position plus movement plus correction. Snap guides are
 * cleared at the start of every update, so old guides vanish when the drag ends or snapping is
 * off.
 */
#include "app/canvas/move_layer.hpp"

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "geometry/content_bounds.hpp"
#include "platform/application_hooks.hpp"

namespace app::canvas {

namespace {

// The test is inclusive, so rectangles that only touch still meet.
bool meets(const geometry::Rect& a, const geometry::Rect& b) {
    return a.x <= b.right() && a.right() >= b.x && a.y <= b.bottom() && a.bottom() >= b.y;
}

bool movable(const model::Layer* layer) { return layer && layer->visible && !layer->locked; }

}  // namespace

geometry::Rect visible_region(const ScreenRect& interaction, ImVec2 origin, float zoom) {
    // For example, interaction x from 0 to 800 with origin x 100 and zoom 2 gives left -64, x (-64
    // - 100) / 2 = -82 and width (864 + 64) / 2 = 464.
    const float left = interaction.min_x - snap_region_margin;
    const float top = interaction.min_y - snap_region_margin;
    return {(left - origin.x) / zoom, (top - origin.y) / zoom,
            (interaction.max_x + snap_region_margin - left) / zoom,
            (interaction.max_y + snap_region_margin - top) / zoom};
}

std::vector<geometry::SnapTarget> snap_candidates(const model::Chapter& chapter, std::uint64_t dragged_layer,
                                                  const geometry::Rect& region) {
    std::vector<geometry::SnapTarget> candidates;
    for (const model::Layer& layer : chapter.layers) {
        // Writing !(opacity > 0) also skips a NaN opacity. Locked layers are kept, because they
        // are still visible to snap against.
        if (layer.id == dragged_layer || !layer.visible || !(layer.opacity > 0.0f)) continue;
        const auto bounds = geometry::layer_content_bounds(layer);
        if (bounds && meets(region, *bounds)) candidates.push_back({*bounds, layer.id});
    }
    return candidates;
}

std::optional<MoveDrag> begin_move(const AppState& state, model::Point pointer, const ScreenRect& interaction,
                                   ImVec2 origin) {
    const model::Chapter* chapter = active_chapter(state);
    const model::Layer* layer = find_active_layer(state, state.pressed_layer);
    // pressed_layer is the layer the press hit, set just before this call by start_move_tool_drag.
    if (!chapter || !movable(layer)) return std::nullopt;
    const auto bounds = geometry::layer_content_bounds(*layer);
    if (!bounds) return std::nullopt;
    const geometry::Rect region = visible_region(interaction, origin, state.canvas_view.zoom);
    return MoveDrag{.candidates = snap_candidates(*chapter, layer->id, region),
                    .layer_id = layer->id,
                    .chapter_id = chapter->id,
                    .pointer_start = pointer,
                    .origin_start = {layer->x, layer->y},
                    .content_bounds = *bounds,
                    .visible_region = region};
}

void update_move(AppState& state, platform::GuiContext& gui, model::Point pointer, const ScreenRect& interaction,
                 ImVec2 origin) {
    state.snap_guides.clear();
    if (!state.move_drag) return;
    MoveDrag& drag = *state.move_drag;
    const model::Chapter* chapter = active_chapter(state);
    if (!chapter || !movable(find_layer(*chapter, drag.layer_id))) {
        // A layer that is removed, hidden or locked mid-drag ends the drag instead of being moved.
        state.move_drag.reset();
        return;
    }
    const float zoom = state.canvas_view.zoom;
    const geometry::Rect region = visible_region(interaction, origin, zoom);
    // Scrolling or zooming brings other layers into play; a region that is
    // not a number never equals the stored one.
    if (!(region == drag.visible_region)) {
        drag.candidates = snap_candidates(*chapter, drag.layer_id, region);
        drag.visible_region = region;
    }
    // The movement is measured from the press, not from the last frame, so snap corrections never
    // build up across frames.
    const model::Point delta{pointer.x - drag.pointer_start.x, pointer.y - drag.pointer_start.y};
    geometry::SnapResult snap;
    // Holding Alt skips snapping for this frame, and no guides are shown.
    if (state.snap_settings.snap_enabled && !ImGui::GetIO().KeyAlt) {
        const geometry::Rect moved{drag.content_bounds.x + delta.x, drag.content_bounds.y + delta.y,
                                   drag.content_bounds.width, drag.content_bounds.height};
        // The page itself, in chapter pixels, is a snap target next to the other layers.
        const geometry::Rect page{0.0f, 0.0f, static_cast<float>(chapter->width), static_cast<float>(chapter->height)};
        snap = geometry::snap_rect(moved, page, drag.candidates, zoom, state.snap_settings);
        state.snap_guides = snap.guides;
    }
    const model::Point target{drag.origin_start.x + delta.x + snap.dx, drag.origin_start.y + delta.y + snap.dy};
    model::Layer* layer = find_active_layer(state, drag.layer_id);
    // An unchanged position returns without marking an edit or asking for a repaint.
    if (layer->x == target.x && layer->y == target.y) return;
    layer->x = target.x;
    layer->y = target.y;
    mark_edited(state);
    gui.repaint->request_now();
}

}  // namespace app::canvas
