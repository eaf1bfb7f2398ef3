#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/review_passages.hpp"

namespace app::dialogue_ui {

// The form that turns a beat's script into speech bubbles.
struct DialogueSetup {
    std::uint64_t story_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t beat_id = 0;
    std::uint64_t preset_id = 0;
    std::vector<dialogue::DialoguePassage> passages;
    std::optional<std::string> error;
};

}  // namespace app::dialogue_ui
