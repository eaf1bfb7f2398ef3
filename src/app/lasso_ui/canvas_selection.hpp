#pragma once

#include <cstdint>

#include "story_file/image_store.hpp"

namespace app::lasso_ui {

// The pixel selection on one image layer, made by a selection job.
struct CanvasSelection {
    ::story_file::ImageBytes image_bytes;  // the bytes the selection was made on
    std::uint64_t story_generation = 0;  // when the job started
    std::uint64_t asset_id = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t layer_id = 0;
};

}  // namespace app::lasso_ui
