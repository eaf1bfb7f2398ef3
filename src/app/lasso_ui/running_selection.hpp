#pragma once

#include <cstdint>
#include <optional>

#include "app/lasso_ui/selection_request.hpp"
#include "base/channel.hpp"
#include "story_file/image_store.hpp"

namespace app::lasso_ui {

// A selection job on its way: where its reply comes and what it was started
// on, to tell a stale reply.
struct RunningSelection {
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t layer_id = 0;
    std::uint64_t asset_id = 0;
    ::story_file::ImageBytes image_bytes;
    bool apply_as_crop = false;  // the Crop tool started it
    bool color_removal = false;
    std::optional<base::Receiver<SelectionReply>> reply;  // none counts as a worker that is gone
};

}  // namespace app::lasso_ui
