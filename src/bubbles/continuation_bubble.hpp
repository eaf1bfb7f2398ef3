#pragma once

#include <cstddef>
#include <cstdint>

#include "base/error.hpp"
#include "model/story.hpp"

namespace bubbles {

// "More dialogue…": adds a linked bubble after the selected one, in the same
// cluster, without a pointer, fitted and placed below and right of the
// bubbles of the cluster it would mostly cover. Returns the new layer's id.
// On an error the story is unchanged.
[[nodiscard]] base::Result<std::uint64_t> add_continuation_bubble(model::Story& story, std::size_t chapter_index,
                                                                  std::uint64_t layer_id);

}  // namespace bubbles
