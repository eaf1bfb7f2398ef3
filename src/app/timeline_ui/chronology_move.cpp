/*
 * Turns a card's position in the display list into a ChronologyMove, and carries moves out.
 * drop_before, earlier_move and later_move only read the list; they name the chapter to move and
 * the chapter it is to precede, where none means the end. apply_chronology_move performs a move on
 * a cloned story and keeps the clone only if the move succeeded and changed the order.
 * restore_reading_order rebuilds the list in chapter order, keeping each entry's text.
 */
#include "app/timeline_ui/chronology_move.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "model/copies.hpp"
#include "timeline/display_entries.hpp"
#include "timeline/entries_equal.hpp"
#include "timeline/move_entry.hpp"

namespace app::timeline_ui {

std::optional<std::uint64_t> drop_before(std::span<const model::ChronologyEntry> entries, std::size_t index,
                                         bool right_half) {
    if (!right_half) return entries[index].chapter_id;
    // On the right half of card 2 in a list of 5, the card goes before card 3; on the last card it
    // goes to the end.
    if (index + 1 < entries.size()) return entries[index + 1].chapter_id;
    return std::nullopt;
}

std::optional<ChronologyMove> earlier_move(std::span<const model::ChronologyEntry> entries, std::size_t index) {
    // Index 0 has no earlier place, and an index past the end gives no move either.
    if (index == 0 || index >= entries.size()) return std::nullopt;
    // Preceding the previous card swaps the two: at index 3 the chapter goes before entry 2's
    // chapter.
    return ChronologyMove{entries[index].chapter_id, entries[index - 1].chapter_id};
}

std::optional<ChronologyMove> later_move(std::span<const model::ChronologyEntry> entries, std::size_t index) {
    if (index + 1 >= entries.size()) return std::nullopt;
    std::optional<std::uint64_t> before;
    // One place later means preceding the card two on: at index 1 of 4 it goes before entry 3; at
    // index 2 of 4 there is none, so it goes to the end.
    if (index + 2 < entries.size()) before = entries[index + 2].chapter_id;
    return ChronologyMove{entries[index].chapter_id, before};
}

void apply_chronology_move(AppState& state, const ChronologyMove& move) {
    model::Story copy = model::clone_story(state.story);
    const base::Result<bool> changed = timeline::move_entry(copy, move.chapter_id, move.before);
    // On failure only the clone was touched, so the story stays as it was and the message goes to
    // the error window.
    if (!changed) {
        state.error_message = changed.error().message();
        return;
    }
    // A move that leaves the order unchanged stores nothing and records no undo step.
    if (!*changed) return;
    history::record_undo_step(state);
    state.story = std::move(copy);
    state.dirty = true;
    ++state.edit_generation;
}

void restore_reading_order(AppState& state) {
    const std::vector<model::ChronologyEntry> shown = timeline::display_entries(state.story);
    std::vector<model::ChronologyEntry> ordered;
    ordered.reserve(state.story.chapters.size());
    for (const model::Chapter& chapter : state.story.chapters) {
        const auto entry = std::ranges::find(shown, chapter.id, &model::ChronologyEntry::chapter_id);
        // A chapter with no entry gets an empty "when" and summary; entries whose chapter is gone
        // drop out, since only the chapters are walked.
        ordered.push_back(entry != shown.end() ? *entry : model::ChronologyEntry{.chapter_id = chapter.id, .when = {}, .summary = {}});
    }
    // When the list is already in reading order, there is no undo step and the story is not marked
    // dirty.
    if (timeline::entries_equal(ordered, shown)) return;
    history::record_undo_step(state);
    state.story.timeline = std::move(ordered);
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app::timeline_ui
