#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/error.hpp"
#include "model/asset.hpp"

namespace app {
struct AppState;
}

namespace app::import_images {

// The pixel size of an image that may join the story.
struct AdmittedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The pixel size of encoded image bytes; a refusal in the decoder's words.
[[nodiscard]] base::Result<AdmittedImage> decoded_image_size(std::span<const std::uint8_t> bytes);

// The check every new image passes before anything changes: the story's
// image budget, then the decoder's limits, each refusal in its own words.
[[nodiscard]] base::Result<AdmittedImage> admit_image(const AppState& state, std::span<const std::uint8_t> bytes);

// Appends an asset of `kind` holding the image and stores its bytes; returns
// its id. The caller has recorded the undo step and marks the edit.
[[nodiscard]] base::Result<std::uint64_t> add_image_asset(AppState& state, std::vector<std::uint8_t> bytes,
                                                          std::string name, model::AssetKind kind,
                                                          AdmittedImage image);

}  // namespace app::import_images
