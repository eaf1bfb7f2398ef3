#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "model/story.hpp"

namespace spacing {

// Chapter heights the change must keep.
inline constexpr std::uint32_t min_chapter_height = 64;
inline constexpr std::uint32_t max_chapter_height = 200'000;
// Layer, pointer and beat positions stay within this magnitude.
inline constexpr float max_position = 10'000'000.0f;

struct SpacingRequest {
    std::uint32_t position = 0;  // the cut line, chapter pixels
    std::uint32_t amount = 0;    // pixels, at least 1
    bool remove = false;         // remove position..position + amount instead of inserting at position
    bool move_crossing = false;  // layers that cross the cut move too

    friend bool operator==(const SpacingRequest&, const SpacingRequest&) = default;
};

struct SpacingChange {
    model::Chapter chapter;  // the changed copy
    std::uint64_t moved_layers = 0;
    std::uint64_t changed_beats = 0;
    std::uint64_t crossing_layers = 0;
    std::uint64_t moved_locked = 0;
    std::uint64_t pushed_outside = 0;

    friend bool operator==(const SpacingChange&, const SpacingChange&) = default;
};

// Inserts a strip of empty space at the cut, or removes one below it, moving
// the layers, bubble pointers and beats below. The input is never changed.
[[nodiscard]] base::Result<SpacingChange> adjust_vertical_space(const model::Chapter& chapter,
                                                                const SpacingRequest& request);

}  // namespace spacing
