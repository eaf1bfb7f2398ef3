#pragma once

#include <string>
#include <string_view>

#include "base/error.hpp"
#include "model/story.hpp"

namespace model {

// The stored text of a story: one compact JSON object, keys in field order,
// every field written. Fails only when a selection mask cannot be compressed.
[[nodiscard]] base::Result<std::string> encode_story(const Story& story);

// Reads a story from its stored text. Unknown keys are skipped, missing
// optional keys take their defaults; the error names the first refusal and
// ends with " at line L column C".
[[nodiscard]] base::Result<Story> decode_story(std::string_view text);

}  // namespace model
