#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "model/story.hpp"
#include "model/values.hpp"

namespace groups {

inline constexpr const char* new_group_name = "New group";
inline constexpr model::Rgb new_group_color{114, 190, 182};

// Appends an empty group named "New group" and returns its new id; on an
// error the story is unchanged.
[[nodiscard]] base::Result<std::uint64_t> add_group(model::Story& story);

}  // namespace groups
