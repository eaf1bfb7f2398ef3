/*
 * Reorders a story's timeline by moving one chapter's entry within the displayed list and storing
 * that list back.
 */
#include "timeline/move_entry.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "timeline/display_entries.hpp"
#include "timeline/entries_equal.hpp"

namespace timeline {

namespace {

// A linear search by chapter id.
bool has_chapter(const model::Story& story, std::uint64_t chapter_id) {
    return std::ranges::find(story.chapters, chapter_id, &model::Chapter::id) != story.chapters.end();
}

}  // namespace

base::Result<bool> move_entry(model::Story& story, std::uint64_t chapter_id, std::optional<std::uint64_t> target) {
    // Both chapters are checked before anything changes, which keeps the story untouched on every
    // error path.
    if (!has_chapter(story, chapter_id)) return base::fail("Chapter no longer exists");
    if (target) {
        if (!has_chapter(story, *target)) return base::fail("Timeline destination no longer exists");
        // Moving an entry in front of itself is no change.
        if (*target == chapter_id) return false;
    }

    // Working on the display list lets a chapter that has no stored entry be moved too, since it
    // has a blank entry there.
    const std::vector<model::ChronologyEntry> shown = display_entries(story);
    std::vector<model::ChronologyEntry> moved = shown;
    const auto entry = std::ranges::find(moved, chapter_id, &model::ChronologyEntry::chapter_id);
    // display_entries holds an entry for every chapter, so the find succeeds.
    model::ChronologyEntry taken = std::move(*entry);
    // The entry is erased before the target is looked up, so the target's position is measured in
    // the list without the moved entry.
    moved.erase(entry);

    auto insert_at = moved.end();
    // The target is a chapter of the story, so the display list holds its entry and this find
    // succeeds.
    if (target) insert_at = std::ranges::find(moved, *target, &model::ChronologyEntry::chapter_id);
    moved.insert(insert_at, std::move(taken));

    // Moving the last entry to the end gives back the same list; then the stored timeline stays as
    // it was, with no blank entries added. From [A, B, C], moving C before A stores [C, A, B].
    if (entries_equal(moved, shown)) return false;
    story.timeline = std::move(moved);
    return true;
}

}  // namespace timeline
