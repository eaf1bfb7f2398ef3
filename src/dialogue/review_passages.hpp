#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.hpp"

namespace dialogue {

inline constexpr std::size_t max_script_bytes = 1'000'000;
inline constexpr std::size_t max_passages = 256;

// One passage under review: a future bubble.
struct DialoguePassage {
    std::string text;
    bool include = true;

    friend bool operator==(const DialoguePassage&, const DialoguePassage&) = default;
};

// "Review up to 256 passages at a time".
[[nodiscard]] std::string too_many_passages_message();

// Splits a script into passages at blank lines. Each passage keeps its lines
// as written, without line ends at its start and end. A script without any
// non-blank line gives one empty passage.
[[nodiscard]] base::Result<std::vector<DialoguePassage>> review_passages(std::string_view script);

}  // namespace dialogue
