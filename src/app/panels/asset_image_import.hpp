#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/error.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// An image file (at most 64 MiB, else "Image is too large") read whole and
// checked against the decoder and the story's image budget, ready to be
// filed for an asset.
struct CheckedImage {
    std::vector<std::uint8_t> bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

[[nodiscard]] base::Result<CheckedImage> read_asset_image(const AppState& state, const std::filesystem::path& path);

// "+ Image" / "+ Version": asks for one image file and files it for the
// asset under a new id. Cancelling does nothing; any failure goes to the
// error window as "Could not add reference: " and the reasons, changing nothing.
void add_asset_image(AppState& state, std::uint64_t asset_id);

}  // namespace app::panels
