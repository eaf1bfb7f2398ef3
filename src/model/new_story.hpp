#pragma once

#include <cstdint>
#include <string>

#include "model/story.hpp"

namespace model {

// A story with one chapter of the given canvas size, three starter beats and
// the three built-in bubble presets scaled to the chapter's width.
[[nodiscard]] Story new_story(std::string title, std::uint32_t width, std::uint32_t height);

}  // namespace model
