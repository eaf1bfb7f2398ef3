#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/error.hpp"
#include "dialogue/review_passages.hpp"
#include "model/layer.hpp"
#include "model/story.hpp"

namespace dialogue {

inline constexpr std::size_t max_bubble_text_bytes = 16'384;
inline constexpr std::size_t max_batch_text_bytes = 128'000;
inline constexpr std::size_t max_chapter_layers = 100'000;
// Space kept between stacked bubbles, and at least above the first and
// below the last one.
inline constexpr float bubble_gap = 32.0f;
inline constexpr float chapter_margin = 16.0f;

// New text layers for a chapter, ready to be appended.
struct DialogueBubbles {
    std::vector<model::Layer> layers;
    std::uint64_t chapter_index = 0;
    std::uint64_t next_id = 0;
};

// Letters every included passage with text as a bubble of the preset, stacked
// from the beat's top edge down with 32-pixel gaps, centred on the chapter.
// The story is not changed: the caller appends the layers and stores next_id.
[[nodiscard]] base::Result<DialogueBubbles> create_bubbles(const model::Story& story, std::uint64_t chapter_id,
                                                           std::uint64_t beat_id, std::uint64_t preset_id,
                                                           const std::vector<DialoguePassage>& passages);

}  // namespace dialogue
