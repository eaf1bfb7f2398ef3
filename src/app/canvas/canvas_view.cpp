/*
 * Lays out the chapter canvas each frame. It fits the zoom when asked, places the tool shelf
 * rectangle, applies any wheel zoom about the pointer, then opens a scrolling child region and
 * hands input handling the frame it builds. The page inset set by a wheel zoom is kept in
 * ui_memory for each chapter and story generation until fit mode drops it. The last viewport width
 * is kept there as well, so a forced scroll can be sized before the child opens. Forced scroll has
 * to be set before BeginChild, which is why the content size is worked out twice on such frames.
 */
#include "app/canvas/canvas_view.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/canvas_input.hpp"
#include "app/canvas/canvas_zoom.hpp"
#include "app/canvas/tool_shelf_window.hpp"
#include "app/panels/record_id.hpp"
#include "app/script_ui/script_rows.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "platform/application_hooks.hpp"

namespace app::canvas {

namespace {

constexpr float shelf_min_width = 300.0f;
constexpr float shelf_max_width = 720.0f;
constexpr float shelf_side_room = 16.0f;
constexpr float shelf_top_gap = 8.0f;
constexpr float min_inset_x = 42.0f;
constexpr float min_inset_y = 158.0f;
// One wheel line is 50 points; 200 points of Ctrl+wheel zoom by e.
constexpr float wheel_line_points = 50.0f;
constexpr float wheel_zoom_points = 200.0f;

// This frame's scroll offsets to force on the canvas area; -1 keeps one.
struct ForcedScroll {
    ImVec2 offset{-1.0f, -1.0f};
    [[nodiscard]] bool any() const { return offset.x >= 0.0f || offset.y >= 0.0f; }
};

// Used to refuse wheel zoom while any mouse button is down.
bool pointer_held() {
    const ImGuiIO& io = ImGui::GetIO();
    return std::any_of(std::begin(io.MouseDown), std::end(io.MouseDown), [](bool down) { return down; });
}

// Ctrl+wheel over the page zooms about the pointer: the chapter point under
// it stays put. Returns the page's new inset in the content and the scroll
// that keeps it there.
std::optional<std::pair<ImVec2, ImVec2>> wheel_zoom(AppState& state, platform::GuiContext& gui,
                                                    const ScreenRect& view) {
    ImGuiIO& io = ImGui::GetIO();
    if (!io.KeyCtrl || io.MouseWheel == 0.0f || pointer_held() || !ImGui::IsMousePosValid()) return std::nullopt;
    // One wheel line multiplies the zoom by e^0.25, about 1.284; one line the other way divides it
    // by the same amount.
    const float factor = std::exp(io.MouseWheel * wheel_line_points / wheel_zoom_points);
    if (!std::isfinite(factor) || !(factor > 0.0f) || factor == 1.0f) return std::nullopt;
    const ImVec2 p = io.MousePos;
    const ScreenRect& page = state.canvas_page_rect;
    if (!view.contains(p.x, p.y) || !page.contains(p.x, p.y) || state.tool_options_rect.contains(p.x, p.y)) {
        return std::nullopt;
    }
    if (state.pinned_reference && state.pinned_reference_rect.contains(p.x, p.y)) return std::nullopt;
    const ImGuiWindow* hovered = ImGui::GetCurrentContext()->HoveredWindow;
    // The hovered window must share this window's root, so a window above the canvas does not pass
    // the wheel on to it.
    if (!hovered || hovered->RootWindow != ImGui::GetCurrentWindow()->RootWindow) return std::nullopt;
    CanvasView& canvas = state.canvas_view;
    const float zoom = std::clamp(factor * canvas.zoom, min_zoom, max_zoom);
    if (zoom == canvas.zoom) return std::nullopt;

    // The page edge moves by r times its old distance from the pointer. Going from zoom 0.5 to 1
    // with the pointer 100 points right of the edge puts the edge 200 points left of the pointer.
    const float r = zoom / canvas.zoom;
    const ImVec2 at{p.x - (p.x - page.min_x) * r - view.min_x, p.y - (p.y - page.min_y) * r - view.min_y};
    // The inset keeps at least the layout's minimum margins, and the scroll takes up the rest:
    // at.x = −300 gives an inset of 42 and a scroll of 342.
    const ImVec2 inset{std::max(at.x, min_inset_x), std::max(at.y, min_inset_y)};
    canvas.zoom = zoom;
    canvas.fit = false;
    canvas.pending_top.reset();
    // The wheel is consumed, so the child region does not also scroll on it.
    io.MouseWheel = 0.0f;
    gui.repaint->request_now();
    return std::pair{inset, ImVec2{inset.x - at.x, inset.y - at.y}};
}

}  // namespace

float shelf_height(CanvasTool tool) {
    switch (tool) {
        case CanvasTool::Move:
        case CanvasTool::Glint:
        case CanvasTool::Wind:
        case CanvasTool::Beat: return 86.0f;
        default: return 122.0f;
    }
}

void canvas_view(AppState& state, platform::GuiContext& gui) {
    const model::Chapter* chapter = active_chapter(state);
    // Cleared rather than left over from an earlier chapter.
    if (!chapter) {
        state.canvas_page_rect = {};
        return;
    }
    CanvasView& canvas = state.canvas_view;
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const ImVec2 view_min = ImGui::GetCursorScreenPos();
    const ScreenRect view{view_min.x, view_min.y, view_min.x + available.x, view_min.y + available.y};
    state.canvas_view_rect = view;

    // Fit mode recomputes the zoom every frame, so resizing the view or toggling the script column
    // fits the page again; a zoom of 0 or less also fits it.
    if (canvas.zoom <= 0.0f || canvas.fit) {
        change_zoom(state, fit_zoom(available.x, state.script_column_shown, chapter->width));
        canvas.fit = true;
    }

    // The view width less 16 points, kept between 300 and 720, centred horizontally 8 points below
    // the view top; a 500-point view gives a 484-point shelf.
    const float shelf_width = std::clamp(available.x - shelf_side_room, shelf_min_width, shelf_max_width);
    const float shelf_left = (view.min_x + view.max_x) * 0.5f - shelf_width * 0.5f;
    const float shelf_top = view.min_y + shelf_top_gap;
    state.tool_options_rect = {shelf_left, shelf_top, shelf_left + shelf_width,
                               shelf_top + shelf_height(state.active_tool)};

    const ui_memory::Key inset_key = ui_memory::key("canvas_wheel_inset", state.story_generation, chapter->id);
    // Fit mode drops the wheel-zoom inset, so the page goes back to the centred margins.
    if (canvas.fit) ui_memory::forget(state.ui_memory, inset_key);
    std::optional<ImVec2> inset;
    if (const ImVec2* stored = ui_memory::find<ImVec2>(state.ui_memory, inset_key)) inset = *stored;

    ForcedScroll forced;
    if (canvas.fit) forced.offset.x = 0.0f;
    // pending_top is in chapter rows and becomes a scroll in points at the current zoom: row 400
    // at zoom 0.5 scrolls to 200.
    if (canvas.pending_top) forced.offset.y = std::max(canvas.zoom * *canvas.pending_top, 0.0f);
    // A wheel zoom replaces both forced axes with its own scroll.
    if (const auto zoomed = wheel_zoom(state, gui, view)) {
        inset = zoomed->first;
        ui_memory::store(state.ui_memory, inset_key, *inset);
        forced.offset = zoomed->second;
    }
    // Used up this frame whether or not a wheel zoom replaced it.
    canvas.pending_top.reset();

    CanvasFrame frame{.zoom = canvas.zoom,
                      .chapter_width = static_cast<float>(chapter->width),
                      .chapter_height = static_cast<float>(chapter->height),
                      .script_width = state.script_column_shown ? script_column_width : 0.0f,
                      .margins = inset,
                      .viewport = {}};
    if (state.script_column_shown) {
        script_ui::layout_script_rows(state);
        frame.script_extent = script_ui::script_column_extent(state);
    }
    if (forced.any()) {
        // A forced offset is clamped to the content size, which must be this frame's.
        const ui_memory::Key width_key = ui_memory::key("canvas_viewport_width");
        const float* last_width = ui_memory::find<float>(state.ui_memory, width_key);
        // The child's inner width from the previous frame is used, or the whole available width
        // before any frame has stored one; the origin is zero because only the content size is
        // needed here.
        frame.viewport = screen_rect(0.0f, 0.0f, last_width ? *last_width : available.x, available.y);
        ImGui::SetNextWindowContentSize(canvas_layout(frame).content_size);
        ImGui::SetNextWindowScroll(forced.offset);
    }

    ImGui::PushID("canvas");
    panels::push_record_id(chapter->id);
    ImGui::BeginChild("area", available, false, ImGuiWindowFlags_HorizontalScrollbar);
    const ImGuiWindow& area = *ImGui::GetCurrentWindow();
    const ImVec2 viewport_size = area.InnerRect.GetSize();
    ui_memory::store(state.ui_memory, ui_memory::key("canvas_viewport_width"), viewport_size.x);
    // The actual viewport in content coordinates, now that the child's scroll and inner size are
    // known.
    frame.viewport = screen_rect(area.Scroll.x, area.Scroll.y, viewport_size.x, viewport_size.y);
    handle_canvas_input(state, gui, frame);
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();

    // Drawn after the child closes, so the shelf lies over the canvas.
    tool_shelf_window(state, gui, available.x);
}

}  // namespace app::canvas
