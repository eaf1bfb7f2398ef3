#pragma once

#include "base/error.hpp"
#include "model/story.hpp"

namespace locations {

inline constexpr std::size_t max_locations = 4096;
inline constexpr std::size_t max_location_name_bytes = 4096;
inline constexpr std::size_t max_location_text_bytes = 65'536;
inline constexpr std::size_t max_location_images = 4096;

// The locations' limits, ids and background references.
[[nodiscard]] base::Result<void> validate_locations(const model::Story& story);

}  // namespace locations
