/*
 * Draws the Timeline tab in the central workspace panel: the header, a horizontally scrolling
 * child window with one row of cards, then the editor for the selected card. The selected chapter
 * is kept in ui_memory under a key tied to story_generation. While drawn, cards only record a move
 * in the shared CardStrip. timeline_board applies that move after the child window ends, selects
 * the moved chapter and rebuilds the display list, so the editor sees the new order. While a card
 * is dragged near either end of the strip, the strip scrolls.
 */
#include "app/timeline_ui/timeline_workspace.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "app/app_state.hpp"
#include "app/timeline_ui/chronology_card.hpp"
#include "app/timeline_ui/chronology_editor.hpp"
#include "app/timeline_ui/chronology_move.hpp"
#include "app/timeline_ui/timeline_header.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/panel_layout.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "app/ui/workspace_panel.hpp"
#include "timeline/display_entries.hpp"

namespace app::timeline_ui {

namespace {

constexpr float workspace_margin = 22.0f;
constexpr float after_header = 24.0f;
constexpr float max_strip_height = 274.0f;
// The width in points at each end of the strip where a dragged card scrolls it; edge_step is the
// number of points scrolled per frame.
constexpr float edge_zone = 35.0f;
constexpr float edge_step = 12.0f;
constexpr float before_editor = 20.0f;

bool in_entries(std::span<const model::ChronologyEntry> entries, std::uint64_t chapter_id) {
    return std::ranges::find(entries, chapter_id, &model::ChronologyEntry::chapter_id) != entries.end();
}

std::uint64_t selected_card(const AppState& state, std::span<const model::ChronologyEntry> entries,
                            ui_memory::Key key) {
    const std::uint64_t* remembered = ui_memory::find<std::uint64_t>(state.ui_memory, key);
    // A remembered choice counts only while its chapter is still in the list; otherwise the active
    // chapter is used, and 0 when the active index is out of range.
    if (remembered != nullptr && in_entries(entries, *remembered)) return *remembered;
    if (state.active_chapter < state.story.chapters.size()) return state.story.chapters[state.active_chapter].id;
    return 0;
}

// While a card is dragged near an end of the strip, the strip scrolls that way.
void scroll_at_edges(motion::MotionContext& motion) {
    const ImGuiPayload* dragged = ImGui::GetDragDropPayload();
    if (dragged == nullptr || !dragged->IsDataType(chronology_drag_type)) return;
    const ImGuiWindow& strip = *ImGui::GetCurrentWindow();
    const ImRect visible = strip.InnerRect;
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    // Only a pointer inside the strip's visible area scrolls it, so dragging over the editor below
    // does nothing.
    if (!visible.Contains(pointer)) return;
    if (pointer.x < visible.Min.x + edge_zone) {
        // Scrolling left stops at 0.
        ImGui::SetScrollX(std::max(strip.Scroll.x - edge_step, 0.0f));
    } else if (pointer.x > visible.Max.x - edge_zone) {
        ImGui::SetScrollX(strip.Scroll.x + edge_step);
    } else {
        return;
    }
    // Asks for a repaint with no delay, so scrolling goes on while the pointer rests in the zone.
    motion::request_repaint(motion, 0.0);
}

}  // namespace

void timeline_workspace(AppState& state, platform::GuiContext& gui) {
    // This tab draws no canvas page, so the page rect is emptied each frame.
    state.canvas_page_rect = {};
    ui::begin_workspace_panel(state.panel_layout, workspace_margin);
    motion::MotionContext motion = ui::frame_motion(state, gui);
    timeline_board(state, gui, context_ui::MenuPaint{motion, state.glass_arena});
    ui::end_panel();
}

void timeline_board(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    timeline_header(state, paint);
    ui::space(after_header);

    std::vector<model::ChronologyEntry> entries = timeline::display_entries(state.story);
    const ui_memory::Key selected_key = ui_memory::key("timeline_selected", state.story_generation);
    CardStrip strip{.entries = entries, .selected = selected_card(state, entries, selected_key), .move = std::nullopt};

    const ui_memory::Key strip_key = ui_memory::key("timeline_board", state.story_generation);
    // ImGuiID is 32 bits, so the key's two 32-bit halves are XORed to fold both into the child's
    // id; the height is at most 274 points, less when the window has less room.
    ImGui::BeginChild(static_cast<ImGuiID>(strip_key ^ (strip_key >> 32)),
                      {0.0f, std::min(max_strip_height, ImGui::GetContentRegionAvail().y)}, false,
                      ImGuiWindowFlags_HorizontalScrollbar);
    timeline_board_area(state, gui, paint, strip);
    scroll_at_edges(paint.motion);
    ImGui::EndChild();

    // Applied only after every card is drawn, so all cards read the same list during the frame.
    if (strip.move) {
        apply_chronology_move(state, *strip.move);
        // The moved chapter becomes selected even when the move fails or changes nothing.
        strip.selected = strip.move->chapter_id;
        // Rebuilt so the editor finds the entry in the new order; strip.entries viewed the old
        // vector and must not be read after this.
        entries = timeline::display_entries(state.story);
    }
    // Stored each frame, so a click, a move or a fallback choice carries into the next frame.
    ui_memory::store(state.ui_memory, selected_key, strip.selected);

    ui::space(before_editor);
    const auto entry = std::ranges::find(entries, strip.selected, &model::ChronologyEntry::chapter_id);
    // No editor is drawn when the selected chapter has no entry.
    if (entry != entries.end()) chronology_editor(state, paint, *entry);
}

}  // namespace app::timeline_ui
