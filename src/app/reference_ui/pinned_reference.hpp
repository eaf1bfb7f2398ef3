#pragma once

#include <cstdint>
#include <optional>

#include "story_file/image_store.hpp"

namespace app::reference_ui {

// The floating window that keeps one reference image in view.
struct PinnedReference {
    std::optional<std::uint64_t> owner_character;
    ::story_file::ImageBytes image;
    std::uint64_t asset_id = 0;
    float pan_x = 0.0f;
    float pan_y = 0.0f;
    float zoom = 1.0f;
    bool flipped = false;
};

}  // namespace app::reference_ui
