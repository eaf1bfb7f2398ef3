#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app::spacing_ui {

// The spacing review of one chapter, opened at a point of it.
struct SpacingReview {
    std::uint64_t chapter_id = 0;
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    float y = 0.0f;  // chapter pixels
    bool popup_open = false;
    std::optional<std::string> error;
};

}  // namespace app::spacing_ui
