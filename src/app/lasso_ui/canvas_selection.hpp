#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/lasso_ui/selection_outline.hpp"
#include "model/selection_mask.hpp"
#include "story_file/image_store.hpp"

namespace app::lasso_ui {

// The pixel selection on one image layer, made by a selection job.
struct CanvasSelection {
    ::story_file::ImageBytes image_bytes;  // the bytes the selection was made on
    std::uint64_t story_generation = 0;    // when the job started
    std::uint64_t asset_id = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t layer_id = 0;
    std::vector<OutlineSegment> outline;
    std::shared_ptr<const model::SelectionMask> mask;  // over the whole source image
};

}  // namespace app::lasso_ui
