/*
 * Draws one frame of the script column beside the page. show_script_column refreshes the row
 * cache, updates the shown-beat anchor, and collects a card for each row in view through
 * next_visible_script_row. Each card gets a connector line to its beat's top, is drawn in its own
 * child window, and has its edits written back through store_beat_edit before the next card runs.
 * Each card works on a copy of the stored beat and looks it up again by id, because an earlier
 * card in the same frame may have changed or removed beats. The "+ Beat" button comes last, below
 * the column's content.
 */
#include "app/script_ui/script_column.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app_state.hpp"
#include "app/canvas/canvas_colours.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/panels/record_id.hpp"
#include "app/script_ui/add_beat_button.hpp"
#include "app/script_ui/beat_context_area.hpp"
#include "app/script_ui/beat_slot.hpp"
#include "app/script_ui/script_edits.hpp"
#include "app/ui/frame_motion.hpp"

namespace app::script_ui {

namespace {

constexpr float below_tool_options = 12.0f;
constexpr float above_bottom = 8.0f;
constexpr float reading_line_depth = 100.0f;
constexpr float anchor_release = 2.0f;  // screen points the view may move before the anchor lets go
constexpr float connector_step = 10.0f;
constexpr float connector_drop = 26.0f;
constexpr float add_beat_offset = 84.0f;
constexpr ImU32 band_fill = IM_COL32(122, 184, 245, 26);
constexpr ImGuiWindowFlags card_flags =
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground;

// The shown-beat anchor: released once the view moved, held by a beat just
// added, set by a request (a beat picked elsewhere).
void update_anchor(AppState& state, const ScriptRowCache& cache) {
    const float top_y = state.canvas_view.top_y;
    const auto in_cache = [&](std::uint64_t id) { return std::ranges::find(cache.beats, id, &ScriptEntry::id) != cache.beats.end(); };
    // A focus request for a beat that is no longer in the cache is dropped, so it cannot hold the
    // anchor.
    if (state.focus_beat && !in_cache(*state.focus_beat)) state.focus_beat.reset();
    // The anchor remembers the view top at the moment it was set. Once the view has moved more
    // than anchor_release screen points from there, the anchor is released. Example: at zoom 2, a
    // drift of 1.5 chapter pixels is 3 points, which is over 2, so it is released.
    if (state.beat_anchor && state.canvas_view.zoom * std::abs(top_y - state.beat_anchor->second) > anchor_release) {
        state.beat_anchor.reset();
    }
    // The request is taken and cleared every frame, so it applies only once. A focused beat takes
    // priority over the request, and either one re-anchors at the current view top.
    const auto request = std::exchange(state.beat_anchor_request, std::nullopt);
    if (state.focus_beat || request) state.beat_anchor = std::pair{state.focus_beat ? *state.focus_beat : *request, top_y};
}

// The stored beat a card shows: at its remembered place when it is still
// there, else found by id; null when an earlier card removed it.
const model::Panel* stored_beat(const model::Chapter& chapter, const ScriptEntry& entry) {
    // The remembered index is used only while the beat there still has the entry's id; otherwise
    // the beat is found by a linear search on id.
    if (entry.index < chapter.panels.size() && chapter.panels[entry.index].id == entry.id) {
        return &chapter.panels[entry.index];
    }
    const auto found = std::ranges::find(chapter.panels, entry.id, &model::Panel::id);
    return found == chapter.panels.end() ? nullptr : &*found;
}

void paint_connector(ImDrawList& painter, const ScreenRect& page, const ScreenRect& column, const ScreenRect& card,
                     float beat_y, bool current) {
    // The caller has already scaled beat_y by zoom, so y is the beat's top in screen units.
    const float y = page.min_y + beat_y;
    const float elbow = card.min_x - connector_step;
    const float arrive = card.min_y + connector_drop;
    // The line has four points: from just right of the page at the beat's top, across to an elbow
    // left of the card, down to a fixed depth into the card, then into the card's left edge.
    // Clipping to the column keeps the line out of the tool options area and the bottom margin.
    const ImVec2 points[] = {{page.max_x + 4.0f, y}, {elbow, y}, {elbow, arrive}, {card.min_x, arrive}};
    painter.PushClipRect({column.min_x, column.min_y}, {column.max_x, column.max_y}, true);
    painter.AddPolyline(points, 4, current ? canvas::colours::accent : canvas::colours::muted, ImDrawFlags_None, 1.0f);
    painter.PopClipRect();
}

// The card in a child area of its own, shown only where it meets the column.
void show_card(const context_ui::MenuPaint& paint, BeatCardContext& card, const ScreenRect& column) {
    const ScreenRect& r = card.card.rect;
    ImGui::SetCursorScreenPos({r.min_x, r.min_y});
    ImGui::PushID("script_beat");
    // Story generation and beat id are pushed onto the ID stack, so each card's widget state is
    // kept per beat and is not reused after a story change.
    panels::push_record_id(card.state.story_generation);
    panels::push_record_id(card.beat.id);
    ImGui::BeginChild("card", {r.width(), r.height()}, false, card_flags);
    // The clip is pushed inside the child window, so it applies to the card's own draw list.
    ImGui::PushClipRect({column.min_x, column.min_y}, {column.max_x, column.max_y}, true);
    beat_context_area(paint, card);
    ImGui::PopClipRect();
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
}

// The band the next beat would take on the page, joined to the button.
void paint_slot_preview(ImDrawList& painter, const ScreenRect& page, const ScreenRect& clip, const ScreenRect& button,
                        const BeatSlot& slot, float zoom) {
    // slot.y and slot.height are in chapter pixels; zoom turns them into screen units measured
    // from the page top.
    const ImVec2 min{page.min_x, page.min_y + slot.y * zoom};
    const ImVec2 max{page.max_x, min.y + slot.height * zoom};
    painter.PushClipRect({clip.min_x, clip.min_y}, {clip.max_x, clip.max_y}, true);
    painter.AddRectFilled(min, max, band_fill);
    painter.AddRect(min, max, canvas::colours::accent, 0.0f, 0, 1.0f);
    // Draws a line from the band's top right corner to the middle of the button's left edge.
    painter.AddLine({max.x, min.y}, {button.min_x, (button.min_y + button.max_y) * 0.5f}, canvas::colours::accent,
                    1.0f);
    painter.PopClipRect();
}

void show_add_beat(AppState& state, motion::MotionContext& motion, const model::Chapter& chapter,
                   const ScreenRect& page, const ScreenRect& clip) {
    // The button sits at the column's content extent below the page top, add_beat_offset to the
    // right of the page.
    const float top = page.min_y + script_column_extent(state);
    const ScreenRect button{page.max_x + add_beat_offset, top, page.max_x + add_beat_offset + add_beat_width,
                            top + add_beat_height};
    const bool meets = button.min_x <= clip.max_x && button.max_x >= clip.min_x && button.min_y <= clip.max_y &&
                       button.max_y >= clip.min_y;
    // When the button lies wholly outside the visible canvas, nothing is drawn and the slot is
    // never computed.
    if (!meets) return;
    const auto slot = next_beat_slot(chapter);
    ImGui::SetCursorScreenPos({button.min_x, button.min_y});
    ImGui::PushID("next_beat");
    panels::push_record_id(state.story_generation);
    panels::push_record_id(chapter.id);
    ImGui::BeginChild("button", {add_beat_width, add_beat_height}, false, card_flags);
    const motion::Response response = add_beat_button(motion, slot.has_value());
    if (!slot) {
        // The hover test uses AllowWhenDisabled, so this tooltip can still show when there is no
        // slot.
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("Chapter limit reached");
    } else if (slot->chapter_height > chapter.height && ImGui::IsItemHovered()) {
        // Example: a 3000 px chapter whose slot needs 3900 px shows "Extends the canvas to 3900
        // px".
        ImGui::SetTooltip("%s", fmt::format("Extends the canvas to {} px", slot->chapter_height).c_str());
    }
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
    if (!slot) return;
    // The preview is painted on the outer window's draw list after the child window has closed, so
    // the band can cover the page rather than only the button's area.
    if (response.hovered || response.focused) {
        paint_slot_preview(*ImGui::GetWindowDrawList(), page, clip, button, *slot, state.canvas_view.zoom);
    }
    if (response.clicked) {
        // add_next_beat checks again that this slot is still current. An immediate repaint is
        // requested so the new beat shows at once.
        add_next_beat(state, *slot);
        motion::request_repaint(motion, 0.0);
    }
}

}  // namespace

void show_script_column(AppState& state, platform::GuiContext& gui, const ScreenRect& page, const ScreenRect& clip) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    const float zoom = state.canvas_view.zoom;
    // A zoom that is zero, negative or NaN fails this test and nothing is drawn, so the divisions
    // by zoom below never divide by zero.
    if (chapter == nullptr || !(zoom > 0.0f)) return;
    layout_script_rows(state);
    const ScriptRowCache& cache = state.script_row_cache;
    update_anchor(state, cache);

    // The column starts below the tool options panel, or at the clip top if that is lower, and
    // stops short of the clip bottom.
    const ScreenRect column{clip.min_x, std::max(state.tool_options_rect.max_y + below_tool_options, clip.min_y),
                            clip.max_x, clip.max_y - above_bottom};
    // The reading line is a fixed depth below the column top, converted into chapter pixels.
    // Example: column top 150, page top 50 and zoom 2 give (150 + 100 − 50) / 2 = 100.
    const float reading_line = (column.min_y + reading_line_depth - page.min_y) / zoom;
    ScriptRowCursor cursor{.rows = cache.rows,
                           .beats = cache.beats,
                           .page = page,
                           .column = column,
                           .anchor = state.beat_anchor ? std::optional{state.beat_anchor->first} : std::nullopt,
                           .reading_line = reading_line};
    std::vector<ScriptCard> cards;
    while (auto card = next_visible_script_row(cursor)) cards.push_back(*card);

    motion::MotionContext motion = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{motion, state.glass_arena};
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    // The cache stays as it was built this frame, so it is copied before the cards edit the story.
    const std::vector<ScriptEntry> beats = cache.beats;
    for (const ScriptCard& shown : cards) {
        // The chapter is fetched again for every card, because an earlier card's store may have
        // changed it.
        const model::Chapter* now = canvas::active_chapter(state);
        const model::Panel* stored = now ? stored_beat(*now, beats[shown.shown]) : nullptr;
        if (stored == nullptr) continue;
        // before keeps the beat as stored. The card edits its own copy, and the two are compared
        // afterwards.
        const model::Panel before = *stored;
        // A card is current when the reading line falls inside its row. Row bounds are in screen
        // units, so they are divided by zoom to compare them with the reading line.
        const bool current =
            shown.row.top / zoom <= reading_line && reading_line <= shown.row.bottom / zoom;
        paint_connector(painter, page, column, shown.rect, before.y * zoom, current);
        BeatCardContext card{
            .state = state, .card = shown, .current = current, .beat = before, .remove = false, .pin_request = {}};
        show_card(paint, card, column);
        // The picked index is checked against the copied entries. That beat then becomes the
        // selected beat and the new anchor at the current view top.
        if (card.pin_request && *card.pin_request < beats.size()) {
            const std::uint64_t picked = beats[*card.pin_request].id;
            state.selected_beat = picked;
            state.beat_anchor = std::pair{picked, state.canvas_view.top_y};
            motion::request_repaint(motion, 0.0);
        }
        // This runs for every card, so a card's edit or removal is stored before the next card
        // looks up its own beat.
        store_beat_edit(state, before, card.beat, card.remove);
    }
    // The button uses the chapter as it stands after all the cards' edits, so the slot reflects
    // this frame's removals and resizes.
    if (const model::Chapter* now = canvas::active_chapter(state)) show_add_beat(state, motion, *now, page, clip);
}

}  // namespace app::script_ui
