/*
 * Keeps background assets in locations. A move erases the asset from every location, then appends
 * it to the destination, which leaves it in at most one location. Lookups return the first
 * location holding it. Only assets of kind Background are accepted.
 */
#include "locations/location_images.hpp"

#include <algorithm>

#include "locations/validate_locations.hpp"

namespace locations {

namespace {

bool is_background(const model::Story& story, std::uint64_t asset_id) {
    return std::ranges::any_of(story.assets, [asset_id](const model::Asset& asset) {
        return asset.id == asset_id && asset.kind == model::AssetKind::Background;
    });
}

}  // namespace

base::Result<bool> add_location_images(model::Story& story, std::uint64_t asset_id,
                                       std::optional<std::uint64_t> destination) {
    if (!is_background(story, asset_id)) return base::fail("Choose a background image");

    // Counts copies across all locations, so duplicate holdings are noticed and then cleaned up by
    // the erase below.
    std::size_t occurrences = 0;
    for (const model::BackgroundLocation& location : story.locations) {
        occurrences += static_cast<std::size_t>(std::ranges::count(location.asset_ids, asset_id));
    }

    model::BackgroundLocation* target = nullptr;
    if (destination) {
        const auto found = std::ranges::find(story.locations, *destination, &model::BackgroundLocation::id);
        if (found == story.locations.end()) return base::fail("Location no longer exists");
        target = &*found;
        const auto held_here = static_cast<std::size_t>(std::ranges::count(target->asset_ids, asset_id));
        // Held once and only here, so nothing changes. If the asset is held here twice, or
        // elsewhere too, the move goes ahead and leaves a single copy.
        if (occurrences == 1 && held_here == 1) return false;
        // The limit leaves out this asset's own copies, which the erase removes first; a full
        // location of 4096 images, one of them this asset, still takes it back.
        if (target->asset_ids.size() - held_here >= max_location_images) {
            return base::fail("Location contains too many images");
        }
    } else if (occurrences == 0) {
        return false;
    }

    // Every check that can fail runs before this point, so an error leaves the story as it was.
    for (model::BackgroundLocation& location : story.locations) std::erase(location.asset_ids, asset_id);
    if (target != nullptr) target->asset_ids.push_back(asset_id);
    return true;
}

std::optional<std::uint64_t> location_of_background(const model::Story& story, std::uint64_t asset_id) {
    if (!is_background(story, asset_id)) return std::nullopt;
    for (const model::BackgroundLocation& location : story.locations) {
        if (std::ranges::find(location.asset_ids, asset_id) != location.asset_ids.end()) return location.id;
    }
    return std::nullopt;
}

}  // namespace locations
