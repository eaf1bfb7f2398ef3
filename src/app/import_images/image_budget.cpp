/*
 * Decides whether new image bytes may join the story as an asset, against three limits: a cap on
 * the asset count, a cap on one image's size, and a cap on the bytes stored for all the story's
 * assets plus the new ones.
 */
#include "app/import_images/image_budget.hpp"

#include <limits>

#include "app/app_state.hpp"

namespace app::import_images {

namespace {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    // Clamps instead of wrapping: a = max - 1 and b = 5 give max, which then fails the budget
    // test.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

base::Result<void> check_image_budget(const AppState& state, std::uint64_t new_bytes) {
    if (state.story.assets.size() >= max_story_assets) {
        return base::fail("This story has reached its 4,096 asset limit.");
    }
    std::uint64_t stored = 0;
    for (const model::Asset& asset : state.story.assets) {
        // Only assets with stored, non-null bytes count; store entries whose ids are not among the
        // story's assets are ignored.
        if (const auto found = state.image_store.find(asset.id); found != state.image_store.end() && found->second) {
            stored = saturating_add(stored, found->second->size());
        }
    }
    // The per-image and total limits share one refusal message.
    if (new_bytes > max_new_image_bytes || saturating_add(stored, new_bytes) > max_story_image_bytes) {
        return base::fail(
            "This image would exceed the story's 496 MB embedded-image budget. Use a smaller image or start another "
            "story.");
    }
    return {};
}

}  // namespace app::import_images
