/*
 * Checks a story's world groups against size limits and against the story's own assets and
 * locations, failing with the first problem found.
 */
#include "groups/validate_groups.hpp"

#include <unordered_set>

#include "base/trim.hpp"

namespace groups {

namespace {

using IdSet = std::unordered_set<std::uint64_t>;

// Every id must be in `allowed` and appear once in its list.
bool members_valid(const std::vector<std::uint64_t>& ids, const IdSet& allowed) {
    // Each call gets a fresh set, so an id may repeat across a group's three lists or across
    // groups, but not within one list.
    IdSet seen;
    for (const std::uint64_t id : ids) {
        if (!allowed.contains(id) || !seen.insert(id).second) return false;
    }
    return true;
}

}  // namespace

base::Result<void> validate_groups(const model::Story& story) {
    if (story.groups.size() > max_groups) return base::fail("Too many groups");
    IdSet characters;
    IdSet images;
    for (const model::Asset& asset : story.assets) {
        // An asset counts as an image for references when both sides are non-zero, whatever its
        // kind, so a character asset can be both.
        if (asset.kind == model::AssetKind::Character) characters.insert(asset.id);
        if (asset.width != 0 && asset.height != 0) images.insert(asset.id);
    }
    IdSet locations;
    for (const model::BackgroundLocation& location : story.locations) locations.insert(location.id);

    for (const model::WorldGroup& group : story.groups) {
        // Limits are byte sizes of the stored strings; a blank name fails even when short.
        if (base::is_blank(group.name) || group.name.size() > max_group_name_bytes ||
            group.description.size() > max_group_description_bytes) {
            return base::fail("Invalid group details");
        }
        // The reference count is checked before the per-id checks.
        if (group.reference_ids.size() > max_group_references) return base::fail("Too many group references");
        if (!members_valid(group.character_ids, characters) || !members_valid(group.location_ids, locations) ||
            !members_valid(group.reference_ids, images)) {
            return base::fail("Group contains a missing or duplicate reference");
        }
    }
    return {};
}

}  // namespace groups
