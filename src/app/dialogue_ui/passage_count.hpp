#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "dialogue/review_passages.hpp"

namespace app::dialogue_ui {

// The passages that become bubbles: ticked, with text beyond white space.
[[nodiscard]] std::size_t counted_passages(std::span<const dialogue::DialoguePassage> passages);

// "Create 3 bubbles", "Create 1 bubble", "Create 0 bubbles".
[[nodiscard]] std::string create_button_label(std::size_t counted);

}  // namespace app::dialogue_ui
