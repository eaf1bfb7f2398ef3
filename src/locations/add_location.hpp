#pragma once

#include <cstdint>
#include <string_view>

#include "base/error.hpp"
#include "model/story.hpp"

namespace locations {

// Appends a location with the trimmed name, no images and an empty profile;
// returns its new id. On an error the story is unchanged.
[[nodiscard]] base::Result<std::uint64_t> add_location(model::Story& story, std::string_view name);

// Stores the trimmed name; false when it equals the current one byte for byte.
[[nodiscard]] base::Result<bool> rename_location(model::Story& story, std::uint64_t location_id,
                                                 std::string_view name);

}  // namespace locations
