/*
 * Builds the list that the timeline shows by completing the stored timeline with a blank entry for
 * each chapter it leaves out.
 */
#include "timeline/display_entries.hpp"

#include <unordered_set>
#include <utility>

namespace timeline {

std::vector<model::ChronologyEntry> display_entries(const model::Story& story) {
    // Stored entries are copied unchanged, including any that name a chapter no longer in the
    // story.
    std::vector<model::ChronologyEntry> entries = story.timeline;
    std::unordered_set<std::uint64_t> placed;
    for (const model::ChronologyEntry& entry : story.timeline) placed.insert(entry.chapter_id);
    // With stored [C3] and chapters [C1, C2, C3], the result is [C3, blank C1, blank C2].
    for (const model::Chapter& chapter : story.chapters) {
        if (placed.contains(chapter.id)) continue;
        model::ChronologyEntry blank;
        blank.chapter_id = chapter.id;
        entries.push_back(std::move(blank));
    }
    return entries;
}

}  // namespace timeline
