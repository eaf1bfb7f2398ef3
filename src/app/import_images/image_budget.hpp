#pragma once

#include <cstddef>
#include <cstdint>

#include "base/error.hpp"

namespace app {
struct AppState;
}

namespace app::import_images {

inline constexpr std::size_t max_story_assets = 4096;
inline constexpr std::uint64_t max_new_image_bytes = 67'108'864;     // 64 MiB
inline constexpr std::uint64_t max_story_image_bytes = 520'093'696;  // 496 MiB, the new image included

// Whether image bytes of length `new_bytes` may join the story as a new asset.
// Counts the stored bytes of the story's assets only.
[[nodiscard]] base::Result<void> check_image_budget(const AppState& state, std::uint64_t new_bytes);

}  // namespace app::import_images
