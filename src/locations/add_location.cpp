/*
 * Adds and renames a story's background locations. Both functions trim and check the name with
 * check_location_name before touching the story.
 */
#include "locations/add_location.hpp"

#include <algorithm>
#include <utility>

#include "locations/location_name.hpp"
#include "locations/validate_locations.hpp"
#include "model/ids.hpp"

namespace locations {

base::Result<std::uint64_t> add_location(model::Story& story, std::string_view name) {
    base::Result<std::string> checked = check_location_name(name);
    if (!checked) return std::unexpected(std::move(checked.error()));
    // The count limit is checked before an id is allocated.
    if (story.locations.size() >= max_locations) return base::fail("Too many locations");
    const base::Result<std::uint64_t> id = model::allocate_id(story);
    if (!id) return id;

    model::BackgroundLocation location;
    location.id = *id;
    // The new location keeps the default fields of BackgroundLocation apart from its id and name.
    location.name = std::move(*checked);
    story.locations.push_back(std::move(location));
    return *id;
}

base::Result<bool> rename_location(model::Story& story, std::uint64_t location_id, std::string_view name) {
    base::Result<std::string> checked = check_location_name(name);
    if (!checked) return std::unexpected(std::move(checked.error()));
    const auto found = std::ranges::find(story.locations, location_id, &model::BackgroundLocation::id);
    if (found == story.locations.end()) return base::fail("Location no longer exists");
    // Reports false without writing when the trimmed name already matches.
    if (found->name == *checked) return false;
    found->name = std::move(*checked);
    return true;
}

}  // namespace locations
