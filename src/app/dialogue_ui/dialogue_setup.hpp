#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/review_passages.hpp"

namespace app::dialogue_ui {

// The form that turns a beat's script into speech bubbles.
struct DialogueSetup {
    std::vector<dialogue::DialoguePassage> passages;  // at most dialogue::max_passages
    std::optional<std::string> error;                 // the last refusal of "Create"
    // One-shot: the next frame scrolls the list to this passage and puts the cursor in it.
    std::optional<std::size_t> focus;
    std::uint64_t story_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t beat_id = 0;
    std::uint64_t preset_id = 0;
};

}  // namespace app::dialogue_ui
