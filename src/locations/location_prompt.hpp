#pragma once

#include <string>
#include <string_view>

#include "model/story.hpp"

namespace locations {

// The image-generation prompt of a location: "Label: value" paragraphs for the
// story's visual style, the name, the profile texts and the caller's view
// text, then the location's group lines, joined by a blank line. Blank values
// are left out; the profile's notes never appear.
[[nodiscard]] std::string location_prompt(const model::Story& story, const model::BackgroundLocation& location,
                                          std::string_view view);

}  // namespace locations
