/*
 * Writes the script column's changes into the active chapter. store_beat_edit records one undo
 * step and then replaces or removes a beat by id. add_next_beat inserts a new beat, but only at a
 * slot that still equals the chapter's current one, and then updates selection, focus, the view's
 * pending top and the active tool. Both mark the story as edited.
 */
#include "app/script_ui/script_edits.hpp"

#include <algorithm>
#include <compare>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/history/history.hpp"

namespace app::script_ui {

bool store_beat_edit(AppState& state, const model::Panel& before, const model::Panel& edited, bool remove) {
    if (!remove && edited == before) return false;
    model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return false;
    const auto found = std::ranges::find(chapter->panels, before.id, &model::Panel::id);
    if (found == chapter->panels.end()) return false;
    // The undo step is recorded before the change, so undo goes back to the beat as it was. No
    // step is recorded when the beat is unchanged or gone.
    history::record_undo_step(state);
    auto& beats = canvas::active_chapter(state)->panels;
    if (remove) {
        std::erase_if(beats, [&](const model::Panel& beat) { return beat.id == before.id; });
    } else {
        *std::ranges::find(beats, before.id, &model::Panel::id) = edited;
    }
    canvas::mark_edited(state);
    return true;
}

bool add_next_beat(AppState& state, const BeatSlot& shown) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    // Recomputing the slot and comparing it rejects a click made on a stale button, for example
    // after another card moved or resized a beat in the same frame.
    if (chapter == nullptr || next_beat_slot(*chapter) != shown) return false;
    const auto id = canvas::begin_adding(state);
    if (!id) return false;
    model::Chapter& stored = *canvas::active_chapter(state);
    stored.height = shown.chapter_height;
    model::Panel beat;
    beat.id = *id;
    beat.y = shown.y;
    beat.height = shown.height;
    stored.panels.push_back(std::move(beat));
    // Beats are kept ordered by y. strong_order gives a total order over floats, and the stable
    // sort keeps beats with equal y in their previous order, so the new beat lands after them.
    std::ranges::stable_sort(stored.panels, [](float a, float b) { return std::strong_order(a, b) < 0; },
                             &model::Panel::y);
    state.selected_beat = *id;
    state.focus_beat = *id;
    // The view is asked to bring the beat to its top. focus_beat then holds the anchor and puts
    // the cursor in the script field.
    state.canvas_view.pending_top = shown.y;
    state.active_tool = canvas::CanvasTool::Move;
    canvas::mark_edited(state);
    state.status = "Beat added";
    return true;
}

}  // namespace app::script_ui
