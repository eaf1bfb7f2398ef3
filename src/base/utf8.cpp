/*
 * Decodes and encodes UTF-8 one code point at a time under the strict rules. The lead byte and the
 * range allowed for the second byte together reject overlong forms, surrogates and values above
 * U+10FFFF. Validation and lossy conversion loop over decode_utf8_at and advance by the length it
 * reports. Encoding writes U+FFFD for any value that is not a scalar value.
 */
#include "base/utf8.hpp"

#include <cstdint>

namespace base {

namespace {

constexpr char32_t max_code_point = 0x10FFFF;

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool is_scalar_value(char32_t c) { return c <= max_code_point && !is_surrogate(c); }

}  // namespace

Utf8Char decode_utf8_at(std::string_view text, std::size_t pos) {
    // The cast makes bytes above 0x7F compare as 128 to 255 rather than as negative chars.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80) return {lead, 1, true};

    // Length and the allowed range of the second byte, which rules out
    // overlong forms, surrogates and values above U+10FFFF.
    std::size_t length = 0;
    std::uint8_t second_low = 0x80;
    std::uint8_t second_high = 0xBF;
    char32_t value = 0;
    // C0 and C1 could only encode values below 0x80, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        // E0 with a second byte below A0 would be an overlong form of a value below U+0800.
        if (lead == 0xE0) second_low = 0xA0;
        // ED followed by A0 to BF would give D800 to DFFF, the surrogates.
        if (lead == 0xED) second_high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        // F0 80 to 8F would be overlong (below U+10000); F4 followed by 90 or more would exceed
        // U+10FFFF.
        if (lead == 0xF0) second_low = 0x90;
        if (lead == 0xF4) second_high = 0x8F;
    } else {
        // Continuation bytes 80 to BF, C0, C1 and F5 to FF cannot start a character.
        return {};
    }

    for (std::size_t i = 1; i < length; ++i) {
        const std::size_t at = pos + i;
        const std::uint8_t low = i == 1 ? second_low : std::uint8_t{0x80};
        const std::uint8_t high = i == 1 ? second_high : std::uint8_t{0xBF};
        if (at >= text.size() || byte(at) < low || byte(at) > high) {
            // For E0 41, this fails at i = 1 and reports length 1, so 41 is decoded next as 'A'.
            return {replacement_character, i, false};
        }
        // For E2 82 AC: value starts at 0x2, becomes (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) |
        // 0x2C = 0x20AC.
        value = (value << 6) | (byte(at) & 0x3Fu);
    }
    return {value, length, true};
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decode_utf8_at(text, pos);
        if (!c.valid) return false;
        pos += c.length;
    }
    return true;
}

std::size_t utf8_length(char32_t code_point) {
    // Non-scalar values report 3, the length of the U+FFFD that append_utf8 writes in their place.
    if (!is_scalar_value(code_point)) return 3;
    if (code_point < 0x80) return 1;
    if (code_point < 0x800) return 2;
    if (code_point < 0x10000) return 3;
    return 4;
}

void append_utf8(std::string& out, char32_t code_point) {
    if (!is_scalar_value(code_point)) code_point = replacement_character;
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    switch (utf8_length(code_point)) {
        case 1:
            put(code_point);
            break;
        case 2:
            // U+00E9 gives C0 | 3 = C3, then 80 | 0x29 = A9.
            put(0xC0 | (code_point >> 6));
            put(0x80 | (code_point & 0x3F));
            break;
        case 3:
            put(0xE0 | (code_point >> 12));
            put(0x80 | ((code_point >> 6) & 0x3F));
            put(0x80 | (code_point & 0x3F));
            break;
        default:
            put(0xF0 | (code_point >> 18));
            put(0x80 | ((code_point >> 12) & 0x3F));
            put(0x80 | ((code_point >> 6) & 0x3F));
            put(0x80 | (code_point & 0x3F));
            break;
    }
}

}  // namespace base
