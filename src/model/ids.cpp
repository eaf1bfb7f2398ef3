/*
 * Hands out sequential story ids from the story's counter and finds the largest id already held by
 * any element of a story.
 */
#include "model/ids.hpp"

#include <algorithm>

namespace model {

base::Result<std::uint64_t> allocate_id(Story& story) {
    // Checked before incrementing, so next_id stops at exhausted_next_id. For example, when
    // next_id is exhausted_next_id - 1, that value is returned and next_id becomes
    // exhausted_next_id, and every later call fails.
    if (story.next_id >= exhausted_next_id) return base::fail("Story ID space exhausted");
    return story.next_id++;
}

std::uint64_t max_story_id(const Story& story) {
    // Starting at 0 makes an empty story report 0.
    std::uint64_t largest = 0;
    const auto keep = [&largest](std::uint64_t id) { largest = std::max(largest, id); };
    for (const Chapter& chapter : story.chapters) {
        keep(chapter.id);
        for (const Panel& panel : chapter.panels) keep(panel.id);
        for (const Layer& layer : chapter.layers) keep(layer.id);
    }
    for (const Asset& asset : story.assets) keep(asset.id);
    for (const BackgroundLocation& location : story.locations) keep(location.id);
    for (const BubblePreset& preset : story.bubble_presets) keep(preset.id);
    return largest;
}

}  // namespace model
