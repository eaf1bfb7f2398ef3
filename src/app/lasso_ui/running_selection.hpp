#pragma once

#include <cstdint>

namespace app::lasso_ui {

// A selection job on its way: what it was started on, to tell a stale reply.
struct RunningSelection {
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t layer_id = 0;
};

}  // namespace app::lasso_ui
