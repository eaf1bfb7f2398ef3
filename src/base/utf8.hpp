#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

inline constexpr char32_t replacement_character = U'\uFFFD';

// One character decoded from UTF-8 bytes. An invalid sequence is reported
// with the length of its maximal subpart (at least one byte), so that a
// reader that skips `length` bytes replaces each broken piece once.
struct Utf8Char {
    char32_t code_point = replacement_character;
    std::size_t length = 1;
    bool valid = false;
};

// Decodes the character that starts at byte `pos` (below text.size()).
[[nodiscard]] Utf8Char decode_utf8_at(std::string_view text, std::size_t pos);

[[nodiscard]] bool is_valid_utf8(std::string_view text);

// Bytes that the UTF-8 form of a code point takes (1..4); a surrogate or a
// value above U+10FFFF counts as the 3 bytes of U+FFFD that replace it.
[[nodiscard]] std::size_t utf8_length(char32_t code_point);

// Appends the UTF-8 form of a code point; surrogates and values above
// U+10FFFF are written as U+FFFD.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace base
