#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace story_file {

// The encoded bytes of one asset's image (an imported file as read, or a PNG we
// made). Shared and never changed in place, so jobs can hold copies cheaply.
using ImageBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Asset id to image bytes; copying shares the buffers.
using ImageStore = std::map<std::uint64_t, ImageBytes>;

}  // namespace story_file
