#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/story.hpp"

namespace characters {

// Selects the request sentence of a character prompt; Scene also adds the
// caller's scene text.
enum class CharacterPromptKind : std::uint8_t {
    Portrait = 0,
    Turnaround = 1,
    Expressions = 2,
    Scene = 3,
};

// The image-generation prompt of a character: labelled blocks of its profile,
// the request of the kind, its references and groups, behind the story's
// visual style. The scene text is used by Scene only.
[[nodiscard]] std::string character_prompt(const model::Story& story, const model::Asset& character,
                                           CharacterPromptKind kind, std::string_view scene);

}  // namespace characters
