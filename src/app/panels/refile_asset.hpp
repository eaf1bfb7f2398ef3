#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/error.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// Files a new image for the asset at `index` of the story's assets under a
// new id, with one undo step. An asset without an image is replaced in place
// and every record that named its old id (locations, groups, character
// references, image layers) names the new one; an asset with an image gets a
// second asset beside it, filed into the same location and the same groups.
// The new asset is selected and the status reads "Reference added". The
// caller has read and decoded the image and checked the image budget. Fails,
// changing nothing, when the story has no id left. Returns the new id.
base::Result<std::uint64_t> refile_asset(AppState& state, std::size_t index, std::vector<std::uint8_t> bytes,
                                         std::uint32_t width, std::uint32_t height);

// Makes every record of the story that names the asset `from` name `to`.
void move_asset_references(model::Story& story, std::uint64_t from, std::uint64_t to);

}  // namespace app::panels
