#include "base/trim.hpp"

#include <algorithm>
#include <array>

#include "base/utf8.hpp"

namespace base {

namespace {

// Every code point with the White_Space property (a stable list).
constexpr std::array<char32_t, 25> white_space{
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

}  // namespace

bool is_white_space(char32_t code_point) {
    return std::ranges::binary_search(white_space, code_point);
}

std::string_view trim(std::string_view text) {
    // One forward pass: decoding backwards cannot tell where a broken sequence starts.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decode_utf8_at(text, pos);
        if (!c.valid || !is_white_space(c.code_point)) {
            begin = std::min(begin, pos);
            end = pos + c.length;
        }
        pos += c.length;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

bool is_blank(std::string_view text) { return trim(text).empty(); }

}  // namespace base
