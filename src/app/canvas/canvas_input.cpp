#include "app/canvas/canvas_input.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstring>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/canvas_overlays.hpp"
#include "app/canvas/canvas_paint.hpp"
#include "app/canvas/hit_test.hpp"
#include "app/canvas/linked_bubble_button.hpp"
#include "app/canvas/place_asset_image.hpp"
#include "app/canvas/pointer_tips.hpp"
#include "app/canvas/tool_input.hpp"
#include "app/context_ui/canvas_menu.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/panels/asset_tile.hpp"
#include "app/script_ui/script_column.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::canvas {

namespace {

// The crosshair of the drawing tools: ImGui has none of its own, so the
// window layer shows a crosshair for the move cursor, which ImGui never uses.
constexpr ImGuiMouseCursor crosshair_cursor = ImGuiMouseCursor_ResizeAll;

ScreenRect to_screen_rect(const ImRect& rect) { return {rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y}; }

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.min_x, b.min_x), std::max(a.min_y, b.min_y), std::min(a.max_x, b.max_x),
            std::min(a.max_y, b.max_y)};
}

std::optional<model::Point> pointer_on_page(const PagePlace& place) {
    if (!ImGui::IsMousePosValid()) return std::nullopt;
    return place.to_chapter(ImGui::GetIO().MousePos);
}

// The tool options bar and an open pinned reference window keep the pointer.
bool over_panel(const AppState& state) {
    if (!ImGui::IsMousePosValid()) return false;
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    return state.tool_options_rect.contains(pointer.x, pointer.y) ||
           (state.pinned_reference && state.pinned_reference_rect.contains(pointer.x, pointer.y));
}

// A move drag ends with the Move tool, with its chapter or with its layer's press.
void end_stale_move(AppState& state) {
    if (!state.move_drag) return;
    const model::Chapter* chapter = active_chapter(state);
    const bool alive = state.active_tool == CanvasTool::Move && chapter &&
                       state.move_drag->chapter_id == chapter->id && state.pressed_layer &&
                       *state.pressed_layer == state.move_drag->layer_id;
    if (alive) return;
    state.move_drag.reset();
    state.snap_guides.clear();
}

void set_cursor(const AppState& state, const PagePlace& place, bool hovered) {
    if (state.pointer_drag) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        return;
    }
    if (!hovered) return;
    switch (state.active_tool) {
        case CanvasTool::Move: {
            ImGuiMouseCursor cursor = ImGuiMouseCursor_Arrow;
            const model::Layer* layer = find_active_layer(state, state.selected_layer);
            const auto pointer = pointer_on_page(place);
            if (layer && layer->visible && !layer->locked && pointer &&
                nearest_point(bubble_pointer_tips(*layer), *pointer, place.zoom)) {
                cursor = ImGuiMouseCursor_Hand;
            }
            ImGui::SetMouseCursor(cursor);
            return;
        }
        case CanvasTool::Bubble: ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput); return;
        default: ImGui::SetMouseCursor(crosshair_cursor); return;
    }
}

// An asset dragged from the library and let go over the page.
void take_library_drop(AppState& state, const PagePlace& place) {
    if (!ImGui::BeginDragDropTarget()) return;
    const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(panels::asset_payload_type);
    if (payload && payload->DataSize == sizeof(std::uint64_t)) {
        std::uint64_t asset_id = 0;
        std::memcpy(&asset_id, payload->Data, sizeof asset_id);
        if (!over_panel(state)) place_asset_image(state, asset_id, pointer_on_page(place));
    }
    ImGui::EndDragDropTarget();
}

// Whether the canvas's press has become a drag, kept from frame to frame.
bool& drag_flag(AppState& state) {
    const ui_memory::Key key = ui_memory::key("canvas_dragging");
    if (bool* flag = ui_memory::find<bool>(state.ui_memory, key)) return *flag;
    return ui_memory::store(state.ui_memory, key, false);
}

// What the toolkit reported for the page's input item this frame.
struct PageItem {
    bool pressed = false;  // released over it after a press on it
    bool active = false;   // the primary button is held on it
};

// The primary button on the page: clicks, and drags from their start to the
// release. A drag that started on the page ends on its release wherever the
// pointer is, so that nothing of it stays behind.
void primary_input(AppState& state, platform::GuiContext& gui, const PagePlace& place, PageItem item, bool blocked) {
    const ImGuiIO& io = ImGui::GetIO();
    bool& dragging = drag_flag(state);
    const auto pointer = pointer_on_page(place);
    if (dragging && !item.active) {
        dragging = false;
        tool_drag_end(state, gui, pointer, place);
        return;
    }
    if (blocked) return;
    if (item.active && !dragging && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
        dragging = true;
        tool_drag_start(state, place.to_chapter(io.MouseClickedPos[0]), place);
    }
    if (dragging && pointer) {
        tool_drag(state, gui, *pointer, place);
        return;
    }
    const float threshold = io.MouseDragThreshold;
    if (item.pressed && pointer && io.MouseDragMaxDistanceSqr[0] < threshold * threshold) {
        tool_click(state, gui, *pointer);
    }
}

// The secondary button: the menu's subject is the layer under the pointer,
// locked ones included, or the empty page.
void secondary_click(AppState& state, const PagePlace& place, bool hovered) {
    if (!hovered || !ImGui::IsMouseReleased(ImGuiMouseButton_Right)) return;
    const auto pointer = pointer_on_page(place);
    const model::Chapter* chapter = active_chapter(state);
    if (!pointer || !chapter) return;
    const auto hit = hit_test_for_menu(chapter->layers, *pointer);
    state.selected_layer = hit;
    state.selected_asset.reset();
    state.object_menu_target = AppState::ObjectMenuTarget{hit.value_or(0), chapter->id, *pointer};
}

}  // namespace

void handle_canvas_input(AppState& state, platform::GuiContext& gui, const CanvasFrame& frame) {
    const model::Chapter* chapter = active_chapter(state);
    if (!chapter || !(frame.zoom > 0.0f)) return;
    const float zoom = frame.zoom;
    state.canvas_view.top_y = frame.viewport.min_y / zoom;

    const CanvasLayout layout = canvas_layout(frame);
    const ImVec2 content_min = ImGui::GetCursorScreenPos();
    ImGui::Dummy(layout.content_size);
    const ImVec2 page_min{content_min.x + layout.page_offset.x, content_min.y + layout.page_offset.y};
    const ScreenRect page{page_min.x, page_min.y, page_min.x + layout.page_size.x, page_min.y + layout.page_size.y};
    state.canvas_page_rect = page;

    ImGuiWindow& window = *ImGui::GetCurrentWindow();
    ImDrawList& painter = *window.DrawList;
    const ScreenRect clip = to_screen_rect(window.ClipRect);
    paint_page(painter, page, clip, *chapter, zoom, state.script_column_shown);
    paint_layers(state, gui, painter, *chapter, page, clip, zoom);

    // The page's input item covers the page; the button beside a bubble may
    // lie over it and comes first, so that it gets the pointer.
    const PagePlace place{page_min, zoom, intersection(page, clip)};
    const bool over_button = linked_bubble_button(state, place, clip);
    ImGui::SetCursorScreenPos(page_min);
    const PageItem item{.pressed = ImGui::InvisibleButton("canvas_input", layout.page_size),
                        .active = ImGui::IsItemActive()};
    const ImGuiID input_id = ImGui::GetItemID();
    const ImRect input_rect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
    const bool hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    const bool menu_hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByPopup);

    set_cursor(state, place, hovered);
    take_library_drop(state, place);
    const bool panel = over_panel(state);
    end_stale_move(state);
    primary_input(state, gui, place, item, panel || over_button);

    paint_overlays(state, painter,
                   {.page_place = place,
                    .page = page,
                    .clip = clip,
                    .hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)});

    if (state.script_column_shown) script_ui::show_script_column(state, gui, page, clip);

    // The menu stays attached while the pointer passes over the tool options
    // bar (its items may lie there); only a right click there opens nothing.
    motion::Response response;
    response.id = input_id;
    response.rect = input_rect;
    response.visible = true;
    response.hovered = menu_hovered && !panel;
    if (response.hovered) secondary_click(state, place, true);
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{motion, state.glass_arena};
    context_ui::context_menu(state, paint, response, [&] { context_ui::canvas_menu(state, gui, paint); });
}

}  // namespace app::canvas
