#pragma once

#include <algorithm>
#include <string_view>

namespace base {

// Equal when only the case of ASCII letters differs; other bytes must match exactly.
[[nodiscard]] inline bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace base
