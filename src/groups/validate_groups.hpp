#pragma once

#include "base/error.hpp"
#include "model/story.hpp"

namespace groups {

inline constexpr std::size_t max_groups = 4096;
inline constexpr std::size_t max_group_name_bytes = 4096;
inline constexpr std::size_t max_group_description_bytes = 20'000;
inline constexpr std::size_t max_group_references = 64;

// The world groups' limits and member references.
[[nodiscard]] base::Result<void> validate_groups(const model::Story& story);

}  // namespace groups
