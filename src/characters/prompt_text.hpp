#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace characters {

// "STORY VISUAL STYLE\n" + the trimmed style, then the trimmed prompt, joined
// by a blank line; blank pieces are left out, both blank give "".
[[nodiscard]] std::string with_visual_style(std::string_view visual_style, std::string_view prompt);

// Appends label + "\n" + the trimmed value when the value is not blank.
void push_labelled_line(std::vector<std::string>& parts, std::string_view label, std::string_view value);

// The parts joined by "\n\n".
[[nodiscard]] std::string join_parts(const std::vector<std::string>& parts);

}  // namespace characters
