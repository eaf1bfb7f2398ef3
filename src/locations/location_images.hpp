#pragma once

#include <cstdint>
#include <optional>

#include "base/error.hpp"
#include "model/story.hpp"

namespace locations {

// Moves a Background asset into the destination location (at the end of its
// images) and out of every other one; with no destination, out of every
// location. Returns whether anything changed; on an error nothing changes.
[[nodiscard]] base::Result<bool> add_location_images(model::Story& story, std::uint64_t asset_id,
                                                     std::optional<std::uint64_t> destination);

// The first location, in story order, that holds the Background asset.
[[nodiscard]] std::optional<std::uint64_t> location_of_background(const model::Story& story, std::uint64_t asset_id);

}  // namespace locations
