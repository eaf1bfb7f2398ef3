#pragma once

#include <cstdint>
#include <optional>

#include "model/story.hpp"

namespace app::script_ui {

// Where "+ Beat" puts the next beat: below all others, with the chapter
// height that holding it needs (never less than the current one).
struct BeatSlot {
    float y = 0.0f;
    float height = 0.0f;
    std::uint32_t chapter_height = 0;

    friend bool operator==(const BeatSlot&, const BeatSlot&) = default;
};

// The most pixels a chapter may grow to for a new beat.
inline constexpr float max_slot_chapter_height = 200'000.0f;

// None when the chapter holds the most beats, or the beat would need a
// chapter taller than the limit.
[[nodiscard]] std::optional<BeatSlot> next_beat_slot(const model::Chapter& chapter);

}  // namespace app::script_ui
