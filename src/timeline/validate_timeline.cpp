/*
 * Checks that a story's stored timeline names only existing chapters, each at most once, and keeps
 * its notes within the size limits.
 */
#include "timeline/validate_timeline.hpp"

#include <unordered_set>

namespace timeline {

base::Result<void> validate_timeline(const model::Story& story) {
    // More entries than chapters must contain a missing or a repeated chapter, so this is refused
    // before the sets are built.
    if (story.timeline.size() > story.chapters.size()) return base::fail("Too many timeline entries");
    std::unordered_set<std::uint64_t> chapters;
    for (const model::Chapter& chapter : story.chapters) chapters.insert(chapter.id);
    std::unordered_set<std::uint64_t> placed;
    for (const model::ChronologyEntry& entry : story.timeline) {
        // insert reports false for an id already seen, which catches a duplicate in the same pass
        // that checks existence.
        if (!chapters.contains(entry.chapter_id) || !placed.insert(entry.chapter_id).second) {
            return base::fail("Timeline contains a missing or duplicate chapter");
        }
        if (entry.when.size() > max_when_bytes || entry.summary.size() > max_summary_bytes) {
            return base::fail("Timeline notes are too long");
        }
    }
    return {};
}

}  // namespace timeline
