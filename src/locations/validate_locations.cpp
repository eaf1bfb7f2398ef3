/*
 * Checks the story's locations in one pass, after collecting the ids of Background assets, and
 * returns the first failure found.
 */
#include "locations/validate_locations.hpp"

#include <unordered_set>

#include "base/trim.hpp"

namespace locations {

base::Result<void> validate_locations(const model::Story& story) {
    if (story.locations.size() > max_locations) return base::fail("Too many locations");
    std::unordered_set<std::uint64_t> backgrounds;
    for (const model::Asset& asset : story.assets) {
        if (asset.kind == model::AssetKind::Background) backgrounds.insert(asset.id);
    }
    std::unordered_set<std::uint64_t> location_ids;
    std::unordered_set<std::uint64_t> placed;
    for (const model::BackgroundLocation& location : story.locations) {
        const model::LocationProfile& p = location.profile;
        // The notes are held to the same limit as the other profile texts.
        for (const std::string* text : {&p.description, &p.atmosphere, &p.lighting, &p.consistency, &p.notes,
                                        &p.prompt, &p.avoid}) {
            if (text->size() > max_location_text_bytes) return base::fail("Location description is too long");
        }
        // Id 0 counts as missing; insert reports false in second for a repeated id.
        if (location.id == 0 || !location_ids.insert(location.id).second) {
            return base::fail("Location contains a missing or duplicate ID");
        }
        if (base::is_blank(location.name) || location.name.size() > max_location_name_bytes) {
            return base::fail("Invalid location name");
        }
        if (location.asset_ids.size() > max_location_images) return base::fail("Location contains too many images");
        for (const std::uint64_t id : location.asset_ids) {
            if (!backgrounds.contains(id)) return base::fail("Location references a missing background");
            // placed spans all locations, so an asset listed twice within one location fails here
            // as well.
            if (!placed.insert(id).second) return base::fail("A background belongs to more than one location");
        }
    }
    return {};
}

}  // namespace locations
