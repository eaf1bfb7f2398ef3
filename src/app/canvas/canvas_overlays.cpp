/*
 * Paints the per-frame overlays from the app state in a fixed order: the selected layer's frame
 * and pointer handles, the snap guides with their gap labels, the pixel selection's outline, the
 * brush ring and the trail of the tool in progress. Each painter maps chapter points to the screen
 * through the PagePlace it is given. The guides and the outline each push their own clip rectangle
 * and pop it before returning. paint_overlays is the only entry, and later painters draw over
 * earlier ones, so the ring and the trail end on top.
 */
#include "app/canvas/canvas_overlays.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/app_state.hpp"
#include "app/canvas/canvas_colours.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/canvas_text.hpp"
#include "app/canvas/layer_screen_rect.hpp"
#include "app/canvas/pointer_tips.hpp"
#include "app/lasso_ui/canvas_selection.hpp"
#include "app/lasso_ui/current_selection.hpp"

namespace app::canvas {

namespace {

// Each shadow colour is drawn wider underneath the matching light stroke.
constexpr ImU32 ring_shadow = IM_COL32(0, 0, 0, 160);
constexpr ImU32 ring_colour = IM_COL32(175, 212, 250, 255);
constexpr ImU32 trail_colour = IM_COL32(243, 183, 108, 255);
constexpr ImU32 brush_trail_colour = IM_COL32(122, 184, 245, 100);
constexpr ImU32 outline_shadow = IM_COL32(0, 0, 0, 190);
constexpr ImU32 outline_colour = IM_COL32(255, 203, 120, 255);

// The overlap of two rectangles; when they do not meet, the result is inverted, with a min greater
// than its max, rather than empty.
ScreenRect rect_intersection(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.min_x, b.min_x), std::max(a.min_y, b.min_y), std::min(a.max_x, b.max_x),
            std::min(a.max_y, b.max_y)};
}

// Numbers each bubble pointer tip from 1. It captions the tip being dragged, and any tip within
// pointer_grab_points of the mouse in screen points, with "Pointer n".
void paint_pointer_handles(const AppState& state, ImDrawList& painter, const model::Layer& layer,
                           const PagePlace& place) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    for (const PointerTip& tip : bubble_pointer_tips(layer)) {
        const ImVec2 s = place.to_screen(tip.tip);
        painter.AddCircleFilled(s, 6.0f, colours::accent);
        painter.AddCircle(s, 8.0f, colours::text_on_accent, 0, 1.0f);
        paint_anchored_text(painter, s, TextAnchor::Centre, 9.0f, colours::text_on_accent,
                            fmt::format("{}", tip.index + 1));
        // Only a drag on this layer and at this tip index counts, so a drag on another layer with
        // the same index shows no caption here.
        const bool dragged = state.pointer_drag && state.pointer_drag->layer_id == layer.id &&
                             state.pointer_drag->pointer_index == tip.index;
        const bool near = std::hypot(mouse.x - s.x, mouse.y - s.y) <= pointer_grab_points;
        if (dragged || near) {
            paint_anchored_text(painter, {s.x + 12.0f, s.y - 12.0f}, TextAnchor::LeftCentre, 11.0f, colours::accent,
                                fmt::format("Pointer {}", tip.index + 1));
        }
    }
}

// Nothing is framed when no active layer matches the selection or that layer is hidden. A locked
// layer keeps its frame and corner squares but gets no pointer handles.
void paint_selection_frame(const AppState& state, ImDrawList& painter, const PagePlace& place) {
    const model::Layer* layer = find_active_layer(state, state.selected_layer);
    if (!layer || !layer->visible) return;
    const ScreenRect r = layer_screen_rect(*layer, place.origin, place.zoom);
    painter.AddRect({r.min_x, r.min_y}, {r.max_x, r.max_y}, colours::accent, 0.0f, 0, 1.5f);
    // Six-point squares centred on the four corners of the layer's screen rectangle.
    for (const ImVec2 corner : {ImVec2{r.min_x, r.min_y}, ImVec2{r.max_x, r.min_y}, ImVec2{r.min_x, r.max_y},
                                ImVec2{r.max_x, r.max_y}}) {
        painter.AddRectFilled({corner.x - 3.0f, corner.y - 3.0f}, {corner.x + 3.0f, corner.y + 3.0f},
                              colours::accent, 1.0f);
    }
    if (!layer->locked) paint_pointer_handles(state, painter, *layer, place);
}

// The gap is rounded to a whole number, so 12.6 reads 13. The box is 8 points wider and 4 taller
// than the text and centred on the gap's middle.
void paint_gap_label(ImDrawList& painter, ImVec2 middle, float gap) {
    const std::string label = fmt::format("{}", std::lround(gap));
    const ImVec2 size = text_size(11.0f, label);
    const ImVec2 box_min{middle.x - (size.x + 8.0f) * 0.5f, middle.y - (size.y + 4.0f) * 0.5f};
    painter.AddRectFilled(box_min, {box_min.x + size.x + 8.0f, box_min.y + size.y + 4.0f}, colours::label_box, 3.0f);
    paint_anchored_text(painter, {box_min.x + 4.0f, box_min.y + 2.0f + size.y * 0.5f}, TextAnchor::LeftCentre, 11.0f,
                        colours::guide, label);
}

// The guide lines first and the gap labels over all of them, so that no
// line crosses a label.
void paint_snap_guides(const AppState& state, ImDrawList& painter, const PagePlace& place, const ScreenRect& shown) {
    // An empty guide list returns before the clip is pushed, so each push meets its pop.
    if (state.snap_guides.empty()) return;
    painter.PushClipRect({shown.min_x, shown.min_y}, {shown.max_x, shown.max_y}, false);
    struct GapLabel {
        ImVec2 middle;
        float gap = 0.0f;
    };
    std::vector<GapLabel> labels;
    for (const geometry::SnapGuide& guide : state.snap_guides) {
        // For a line guide, a is the fixed coordinate and b to c its span: on axis x the line runs
        // vertically at x = a from y = b to y = c.
        const bool along_x = guide.axis == geometry::axis_x;
        if (guide.form == geometry::guide_line) {
            const model::Point from = along_x ? model::Point{guide.a, guide.b} : model::Point{guide.b, guide.a};
            const model::Point to = along_x ? model::Point{guide.a, guide.c} : model::Point{guide.c, guide.a};
            painter.AddLine(place.to_screen(from), place.to_screen(to), colours::guide, 1.0f);
            continue;
        }
        // A gap on axis x runs horizontally at y = c; on axis y vertically at x = c.
        const model::Point from = along_x ? model::Point{guide.a, guide.c} : model::Point{guide.c, guide.a};
        const model::Point to = along_x ? model::Point{guide.b, guide.c} : model::Point{guide.c, guide.b};
        const ImVec2 s = place.to_screen(from);
        const ImVec2 e = place.to_screen(to);
        painter.AddLine(s, e, colours::guide, 1.0f);
        // Ticks 4 points to each side, across the gap's direction, mark both of its ends.
        const ImVec2 across = along_x ? ImVec2{0.0f, 4.0f} : ImVec2{4.0f, 0.0f};
        for (const ImVec2 end : {s, e}) {
            painter.AddLine({end.x - across.x, end.y - across.y}, {end.x + across.x, end.y + across.y},
                            colours::guide, 1.0f);
        }
        const ImVec2 middle{(s.x + e.x) * 0.5f, (s.y + e.y) * 0.5f};
        // A label is kept only when the gap's middle lies inside the shown rectangle; its number
        // is the gap length in chapter units, not screen points.
        if (shown.contains(middle.x, middle.y)) labels.push_back({middle, std::abs(guide.b - guide.a)});
    }
    for (const GapLabel& label : labels) paint_gap_label(painter, label.middle, label.gap);
    painter.PopClipRect();
}

// The pixel selection's boundary over its layer, through the layer's crop.
void paint_selection_outline(const AppState& state, ImDrawList& painter, const OverlayPlace& place) {
    // Needs a current selection on an active image layer and a non-empty outline. selection is
    // dereferenced only after image is known to be non-null, which requires selection to be
    // non-null too.
    const lasso_ui::CanvasSelection* selection = lasso_ui::current_selection(state);
    const model::Layer* layer = selection ? find_active_layer(state, selection->layer_id) : nullptr;
    const auto* image = layer ? std::get_if<model::Image>(&layer->kind) : nullptr;
    if (!image || selection->outline.empty()) return;
    const ScreenRect r = layer_screen_rect(*layer, place.page_place.origin, place.page_place.zoom);
    // Outline points are in source pixels, and at maps them through the crop: u = crop.x lands on
    // the rectangle's left edge, and u = crop.x + crop.width / 2 lands on its middle.
    const model::SourceRect crop = image->source_rect.value_or(model::SourceRect{});
    const auto at = [&](float u, float v) {
        return ImVec2{r.min_x + r.width() * (u - crop.x) / crop.width, r.min_y + r.height() * (v - crop.y) / crop.height};
    };
    // Clipped to the layer, the page and the canvas clip together, so the outline never reaches
    // past the layer's own rectangle.
    const ScreenRect shown = rect_intersection(rect_intersection(r, place.page), place.clip);
    painter.PushClipRect({shown.min_x, shown.min_y}, {shown.max_x, shown.max_y}, false);
    // Every segment is drawn in the 2.5-point dark stroke first and then in the 1-point light
    // stroke, so no shadow covers a light line drawn before it.
    for (const auto& [colour, width] : {std::pair{outline_shadow, 2.5f}, std::pair{outline_colour, 1.0f}}) {
        for (const lasso_ui::OutlineSegment& segment : selection->outline) {
            painter.AddLine(at(segment.x0, segment.y0), at(segment.x1, segment.y1), colour, width);
        }
    }
    painter.PopClipRect();
}

bool uses_brush_ring(CanvasTool tool) {
    return tool == CanvasTool::SmartLasso || tool == CanvasTool::Brush || tool == CanvasTool::ContentAwareBrush ||
           tool == CanvasTool::MotionBlur;
}

// The smart lasso size is used as screen points and ignores zoom. The other sizes are chapter
// pixels scaled by the zoom, with a radius of at least 2 points: size 20 at zoom 0.05 gives 0.5,
// which is raised to 2.
float brush_ring_radius(const AppState& state, float zoom) {
    switch (state.active_tool) {
        case CanvasTool::SmartLasso: return state.smart_lasso_size * 0.5f;
        case CanvasTool::ContentAwareBrush: return std::max(state.healing_brush_size * zoom * 0.5f, 2.0f);
        case CanvasTool::MotionBlur: return std::max(state.motion_blur_size * zoom * 0.5f, 2.0f);
        default: return std::max(state.brush_size * zoom * 0.5f, 2.0f);
    }
}

// Shown only for the brush-like tools, while the canvas is hovered, the pointer is on the page and
// it is not over the tool options shelf.
void paint_brush_ring(const AppState& state, ImDrawList& painter, const OverlayPlace& place) {
    const ImVec2 hover = ImGui::GetIO().MousePos;
    if (!uses_brush_ring(state.active_tool) || !place.hovered || !place.page.contains(hover.x, hover.y) ||
        state.tool_options_rect.contains(hover.x, hover.y)) {
        return;
    }
    const float radius = brush_ring_radius(state, place.page_place.zoom);
    painter.AddCircle(hover, radius, ring_shadow, 0, 2.5f);
    painter.AddCircle(hover, radius, ring_colour, 0, 1.0f);
}

// A polyline needs at least two points. The default trail is 2 points wide in the trail colour;
// the brush-like tools draw it at their brush diameter in screen points.
void paint_trail(const AppState& state, ImDrawList& painter, const PagePlace& place) {
    if (state.tool_points.size() < 2) return;
    ImVector<ImVec2> screen;
    screen.reserve(static_cast<int>(state.tool_points.size()));
    for (const model::Point& point : state.tool_points) screen.push_back(place.to_screen(point));
    float width = 2.0f;
    ImU32 colour = trail_colour;
    switch (state.active_tool) {
        case CanvasTool::ContentAwareBrush: width = state.healing_brush_size * place.zoom; colour = brush_trail_colour; break;
        case CanvasTool::MotionBlur: width = state.motion_blur_size * place.zoom; colour = brush_trail_colour; break;
        case CanvasTool::SmartLasso: width = state.smart_lasso_size; colour = brush_trail_colour; break;
        default: break;
    }
    // Stops on a zero, negative or NaN width; the negated comparison also catches NaN.
    if (!(width > 0.0f)) return;
    painter.AddPolyline(screen.Data, screen.Size, colour, ImDrawFlags_None, width);
}

}  // namespace

// The snap guides get the page cut to the clip; the other painters take their bounds from place
// themselves.
void paint_overlays(const AppState& state, ImDrawList& painter, const OverlayPlace& place) {
    paint_selection_frame(state, painter, place.page_place);
    paint_snap_guides(state, painter, place.page_place, rect_intersection(place.page, place.clip));
    paint_selection_outline(state, painter, place);
    paint_brush_ring(state, painter, place);
    paint_trail(state, painter, place.page_place);
}

}  // namespace app::canvas
