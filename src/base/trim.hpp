#pragma once

#include <string_view>

namespace base {

// The Unicode White_Space property.
[[nodiscard]] bool is_white_space(char32_t code_point);

// The text without White_Space characters at either end. Invalid UTF-8 is
// never white space, so trimming stops at it.
[[nodiscard]] std::string_view trim(std::string_view text);

// True when nothing is left after trimming.
[[nodiscard]] bool is_blank(std::string_view text);

}  // namespace base
