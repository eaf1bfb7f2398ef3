/*
 * Pulls a JSON text apart under one cursor, pos_, which every method advances; callers peek to
 * choose a read, then call the matching read, container or refusal method. Each method returns
 * false at the first refusal, and fail_at keeps only that first message, with its line and column,
 * until take_error moves it out. A string comes back as a view into the text when it holds no
 * escapes, and into the shared scratch_ buffer otherwise. Numbers are sorted into unsigned, signed
 * or float before they are checked against the target type, and arrays and objects share one depth
 * counter.
 */
#include "model/json/reader.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include <fmt/core.h>

#include "model/json/number_text.hpp"

namespace model::json {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Quotes a string as a debugging view shows it: escapes for quotes,
// backslashes and control characters, everything else as it stands.
std::string quoted_for_message(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                out += fmt::format("\\u{{{:x}}}", byte);
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// Length of the valid UTF-8 sequence starting at text[0], or 0 when invalid.
std::size_t utf8_sequence_length(std::string_view text) {
    // The caller must pass non-empty text. Only the second byte's range depends on the lead. E0
    // needs A0 or above and F0 needs 90 or above, which refuses overlong forms. ED stops at 9F,
    // which refuses surrogates. F4 stops at 8F, which refuses code points above U+10FFFF. Leads
    // C0, C1 and F5 to FF are invalid outright.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (byte < lo || byte > hi) return 0;
    }
    return length;
}

// Encodes a code point as one to four bytes by its size class; the codes parse_escape produces
// stay at or below U+10FFFF, so the four-byte form holds them.
void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Whether a number that the float parser found out of range is too large
// rather than too small: its first significant digit, shifted by the
// exponent, stands at or above the units place.
bool overflows(std::string_view number) {
    // Worked cases: "1e400" has one integer digit, so magnitude 0, and 0 + 400 is at least zero,
    // so it overflows. "0.001e-400" has two leading fraction zeros, so magnitude -3, and -3 - 400
    // is below zero, so it underflows. Leading integer zeros are not counted, so "0.5" has
    // magnitude -1.
    std::size_t i = number.front() == '-' ? 1 : 0;
    long long integer_digits = 0;
    long long leading_fraction_zeros = 0;
    for (; i < number.size() && is_digit(number[i]); ++i) {
        if (number[i] != '0' || integer_digits > 0) ++integer_digits;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && number[i] == '0'; ++i) ++leading_fraction_zeros;
        while (i < number.size() && is_digit(number[i])) ++i;
    }
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = number[i] == '-';
        if (number[i] == '+' || number[i] == '-') ++i;
        // The exponent is capped at one million so that adding up a very long exponent cannot
        // overflow long long.
        for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000LL);
        if (negative) exponent = -exponent;
    }
    const long long magnitude = integer_digits > 0 ? integer_digits - 1 : -(leading_fraction_zeros + 1);
    return magnitude + exponent >= 0;
}

}  // namespace

// An empty span gives an empty string; the "one of " prefix appears only for three or more names.
std::string one_of(std::span<const std::string_view> names) {
    std::string out;
    if (names.size() >= 3) out += "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 0) out += names.size() == 2 ? " or " : ", ";
        out += '`';
        out += names[i];
        out += '`';
    }
    return out;
}

void Reader::skip_whitespace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        // Only the four JSON whitespace bytes are skipped; any other byte, including other Unicode
        // spaces, stops the loop.
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return;
        ++pos_;
    }
}

// Consumes whitespace but leaves the cursor on the byte it returns, so callers must still step
// over that byte themselves.
std::optional<char> Reader::peek() {
    skip_whitespace();
    if (pos_ >= text_.size()) return std::nullopt;
    return text_[pos_];
}

bool Reader::fail_at(std::string_view message, std::size_t offset) {
    // Keeps only the first refusal: later calls return false and leave it as it is.
    if (error_) return false;
    // Offsets past the end are clamped to the text size. Example: for "ab\ncd" and offset 4,
    // line_start is 3, one newline comes before it so the line is 2, and the column is 4 - 3 = 1.
    offset = std::min(offset, text_.size());
    const std::string_view before = text_.substr(0, offset);
    const std::size_t line_start = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const auto line = 1 + std::count(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(line_start), '\n');
    error_ = base::Error(fmt::format("{} at line {} column {}", message, line, offset - line_start));
    return false;
}

bool Reader::fail(std::string_view message) { return fail_at(message, pos_); }

// Places the error one byte past the cursor, so the column counts the byte that peek just
// returned; a bad first byte on a line is reported at column 1.
bool Reader::fail_peek(std::string_view message) { return fail_at(message, pos_ + 1); }

base::Error Reader::take_error() {
    // The fallback message is used only when no refusal was recorded; resetting error_ lets a
    // later refusal be recorded again.
    base::Error error = error_ ? std::move(*error_) : base::Error("unknown reading error");
    error_.reset();
    return error;
}

bool Reader::parse_literal(std::string_view rest) {
    // The caller's peek already matched the first byte, so it is skipped before the rest is
    // compared; running out of text gets its own message, apart from a wrong byte.
    ++pos_;
    for (const char expected : rest) {
        if (pos_ >= text_.size()) return fail("EOF while parsing a value");
        if (text_[pos_++] != expected) return fail("expected ident");
    }
    return true;
}

// With need_value false, the syntax and kind are checked but floats are not converted, so no range
// error can arise.
bool Reader::parse_number(Number& out, bool need_value) {
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    // Refuses a lone minus, a minus followed by a non-digit, and a leading zero followed by more
    // digits such as "01".
    if (pos_ >= text_.size() || !is_digit(text_[pos_])) return fail_peek("invalid number");

    std::uint64_t value = 0;
    bool too_long = false;
    if (text_[pos_] == '0') {
        ++pos_;
        if (pos_ < text_.size() && is_digit(text_[pos_])) return fail_peek("invalid number");
    } else {
        for (; pos_ < text_.size() && is_digit(text_[pos_]); ++pos_) {
            const auto digit = static_cast<std::uint64_t>(text_[pos_] - '0');
            // Detects that value * 10 + digit would pass 2^64 - 1. The digits are still consumed,
            // and the wrapped value goes unused because too_long makes the number a float;
            // 18446744073709551616 (2^64) is read as a float.
            if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) too_long = true;
            value = value * 10 + digit;
        }
    }
    bool is_float = too_long;
    // Checks the digits that must follow a decimal point or an exponent marker. End of text and a
    // non-digit get different messages, and ok carries the result because fail returns false.
    const auto digits_after = [&](bool& ok) {
        if (pos_ >= text_.size()) {
            ok = fail("EOF while parsing a value");
            return;
        }
        if (!is_digit(text_[pos_])) {
            ok = fail_peek("invalid number");
            return;
        }
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
        ok = true;
    };
    if (pos_ < text_.size() && text_[pos_] == '.') {
        ++pos_;
        bool ok = false;
        digits_after(ok);
        if (!ok) return false;
        is_float = true;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        ++pos_;
        // The exponent sign is optional, but at least one digit must still follow.
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        bool ok = false;
        digits_after(ok);
        if (!ok) return false;
        is_float = true;
    }

    constexpr std::uint64_t magnitude_of_min_i64 = std::uint64_t{1} << 63;
    // Non-negative integers that fit become unsigned. 2^63 is the largest magnitude a negative
    // integer may have, so "-9223372036854775808" becomes the int64 minimum and
    // "-9223372036854775809" is read as a float.
    if (!is_float && !negative) {
        out.kind = Number::Kind::Unsigned;
        out.u = value;
        return true;
    }
    // A negative zero has no integer form and is read as the float -0.0.
    if (!is_float && value != 0 && value <= magnitude_of_min_i64) {
        out.kind = Number::Kind::Signed;
        // Negating 2^63 as an int64 would overflow, so that case takes the minimum directly.
        out.i = value == magnitude_of_min_i64 ? std::numeric_limits<std::int64_t>::min()
                                              : -static_cast<std::int64_t>(value);
        return true;
    }
    out.kind = Number::Kind::Float;
    if (!need_value) return true;
    const std::string_view token = text_.substr(start, pos_ - start);
    // The whole token, sign included, is converted as a double and must be used up completely.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out.f);
    // from_chars reports both overflow and underflow as out of range, and overflows tells them
    // apart: "1e400" is refused, while "1e-400" becomes a zero with the token's sign.
    if (ec == std::errc::result_out_of_range) {
        if (overflows(token)) return fail("number out of range");
        out.f = negative ? -0.0 : 0.0;
    } else if (ec != std::errc() || end != token.data() + token.size()) {
        return fail("invalid number");
    }
    return true;
}

bool Reader::number_type_error(const Number& number, std::string_view expected) {
    switch (number.kind) {
    case Number::Kind::Unsigned:
        return fail(fmt::format("invalid type: integer `{}`, expected {}", number.u, expected));
    case Number::Kind::Signed:
        return fail(fmt::format("invalid type: integer `{}`, expected {}", number.i, expected));
    case Number::Kind::Float:
        break;
    }
    // Floats go through double_for_message, so 64.5 appears as `64.5`; integers appear as fmt
    // prints them.
    return fail(fmt::format("invalid type: floating point `{}`, expected {}", double_for_message(number.f), expected));
}

// max is the largest value of the target type. For a u8 with max 255, "256" and "-1" are refused
// as invalid values and "2.0" as an invalid type.
bool Reader::read_unsigned(std::uint64_t& out, std::uint64_t max, std::string_view type_name) {
    const auto c = peek();
    // A byte that cannot begin a number goes to fail_invalid_type, which reads the value found so
    // the message can name its JSON type.
    if (!c || (*c != '-' && !is_digit(*c))) return fail_invalid_type(type_name);
    Number number;
    if (!parse_number(number)) return false;
    switch (number.kind) {
    case Number::Kind::Unsigned:
        if (number.u > max) {
            return fail(fmt::format("invalid value: integer `{}`, expected {}", number.u, type_name));
        }
        out = number.u;
        return true;
    case Number::Kind::Signed:
        return fail(fmt::format("invalid value: integer `{}`, expected {}", number.i, type_name));
    case Number::Kind::Float:
        break;
    }
    return number_type_error(number, type_name);
}

bool Reader::read_f32(float& out) {
    const auto c = peek();
    if (!c || (*c != '-' && !is_digit(*c))) return fail_invalid_type(f32_type_name);
    Number number;
    if (!parse_number(number)) return false;
    switch (number.kind) {
    // Integers are converted with float rounding, and floats are narrowed through narrow_to_f32;
    // nothing is refused here beyond what parse_number refuses.
    case Number::Kind::Unsigned: out = static_cast<float>(number.u); break;
    case Number::Kind::Signed: out = static_cast<float>(number.i); break;
    case Number::Kind::Float: out = narrow_to_f32(number.f); break;
    }
    return true;
}

bool Reader::read_bool(bool& out) {
    const auto c = peek();
    if (c == 't') {
        // out is set before the literal is checked, so it holds the guessed value even when "tru"
        // is refused.
        out = true;
        return parse_literal("rue");
    }
    if (c == 'f') {
        out = false;
        return parse_literal("alse");
    }
    return fail_invalid_type("a boolean");
}

bool Reader::read_null() {
    if (peek() != 'n') return fail_invalid_type("unit");
    return parse_literal("ull");
}

bool Reader::read_string_view(std::string_view& out) {
    if (peek() != '"') return fail_invalid_type("a string");
    // Steps over the opening quote. The view points into text_ or scratch_, so a later string read
    // with escapes overwrites what a view of an escaped string shows.
    ++pos_;
    return parse_string(out, scratch_);
}

bool Reader::read_string(std::string& out) {
    if (peek() != '"') return fail_invalid_type("a string");
    ++pos_;
    std::string_view view;
    if (!parse_string(view, scratch_)) return false;
    // Copying out of the view makes the result independent of later reads.
    out.assign(view);
    return true;
}

bool Reader::parse_hex4(std::uint32_t& out) {
    out = 0;
    // Accepts hex digits of either case, most significant first; "00e9" gives 0xE9.
    for (int i = 0; i < 4; ++i) {
        if (pos_ >= text_.size()) return fail("EOF while parsing a string");
        const char c = text_[pos_++];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else return fail("invalid escape");
        out = out * 16 + digit;
    }
    return true;
}

bool Reader::parse_escape(std::string& out) {
    if (pos_ >= text_.size()) return fail("EOF while parsing a string");
    switch (text_[pos_++]) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return fail("invalid escape");
    }
    std::uint32_t code = 0;
    if (!parse_hex4(code)) return false;
    // A trailing surrogate may only follow a leading one, so it is refused when it comes first.
    if (code >= 0xDC00 && code <= 0xDFFF) return fail("lone leading surrogate in hex escape");
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u') {
            return fail("unexpected end of hex escape");
        }
        pos_ += 2;
        std::uint32_t low = 0;
        if (!parse_hex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail("lone leading surrogate in hex escape");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(out, code);
    return true;
}

bool Reader::parse_string(std::string_view& view, std::string& out) {
    // Until the first escape the content is only scanned, and the view points into text_. At the
    // first backslash the content so far is copied into out, and from then on every byte is also
    // appended to out.
    const std::size_t start = pos_;
    bool escaped = false;
    while (true) {
        // Plain ASCII runs are the common case; everything else is handled below.
        while (pos_ < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[pos_]);
            if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80) break;
            if (escaped) out += static_cast<char>(byte);
            ++pos_;
        }
        if (pos_ >= text_.size()) return fail("EOF while parsing a string");
        const char c = text_[pos_];
        if (c == '"') {
            ++pos_;
            // pos_ - 1 leaves out the closing quote just consumed.
            view = escaped ? std::string_view(out) : text_.substr(start, pos_ - 1 - start);
            return true;
        }
        if (c == '\\') {
            if (!escaped) {
                out.assign(text_.substr(start, pos_ - start));
                escaped = true;
            }
            ++pos_;
            if (!parse_escape(out)) return false;
            continue;
        }
        // JSON requires raw control bytes below 0x20 to be escaped, so they are refused.
        if (static_cast<unsigned char>(c) < 0x20) {
            return fail_peek("control character (\\u0000-\\u001F) found while parsing a string");
        }
        // A byte at 0x80 or above must start a valid UTF-8 sequence, which is copied whole.
        const std::size_t length = utf8_sequence_length(text_.substr(pos_));
        if (length == 0) return fail_peek("invalid unicode code point");
        if (escaped) out.append(text_.substr(pos_, length));
        pos_ += length;
    }
}

bool Reader::skip_value() {
    // The depth check in begin_array also bounds this recursion. Skipped strings and keys are
    // parsed into scratch_, so they overwrite the contents of an earlier view of an escaped
    // string.
    const auto c = peek();
    if (!c) return fail_peek("EOF while parsing a value");
    switch (*c) {
    case '"': {
        ++pos_;
        std::string_view ignored;
        return parse_string(ignored, scratch_);
    }
    case 'n': return parse_literal("ull");
    case 't': return parse_literal("rue");
    case 'f': return parse_literal("alse");
    case '[': {
        if (!begin_array()) return false;
        bool more = false;
        bool first = true;
        while (true) {
            if (!next_element(more, first)) return false;
            if (!more) return end_array();
            if (!skip_value()) return false;
        }
    }
    case '{': {
        if (!begin_object()) return false;
        bool more = false;
        bool first = true;
        std::string_view key;
        while (true) {
            if (!next_key(key, more, first)) return false;
            if (!more) return end_object();
            if (!colon() || !skip_value()) return false;
        }
    }
    default:
        break;
    }
    if (*c == '-' || is_digit(*c)) {
        // A skipped number is only checked for its syntax, never for its range.
        Number ignored;
        return parse_number(ignored, false);
    }
    return fail_peek("expected value");
}

bool Reader::begin_array() {
    // depth_ may reach max_nesting: the 128th nested container is accepted and the 129th refused.
    // Objects share this counter through begin_object.
    if (depth_ >= max_nesting) return fail_peek("recursion limit exceeded");
    ++depth_;
    // Consumes the bracket that the caller's peek found, so callers must peek first.
    ++pos_;
    return true;
}

bool Reader::begin_object() { return begin_array(); }

bool Reader::next_element(bool& more, bool& first) {
    // Set first to true before the first element; this method clears it. An empty container gives
    // more false at once, and each later element needs a comma before it. A comma followed by the
    // closing bracket is refused as a trailing comma, and the bracket itself is left for
    // end_array.
    auto c = peek();
    if (!c) return fail_peek("EOF while parsing a list");
    if (*c == ']') {
        more = false;
        return true;
    }
    if (!first) {
        if (*c != ',') return fail_peek("expected `,` or `]`");
        ++pos_;
        c = peek();
    }
    first = false;
    if (!c) return fail_peek("EOF while parsing a value");
    if (*c == ']') return fail_peek("trailing comma");
    more = true;
    return true;
}

bool Reader::end_array() {
    // Expects the cursor on the closing bracket, where next_element or end_fixed_array leave it.
    ++pos_;
    --depth_;
    return true;
}

bool Reader::next_key(std::string_view& key, bool& more, bool& first) {
    // Same steps as next_element, but each entry must start with a quoted key, read through
    // parse_string into a view that may point into scratch_; the colon is left for colon().
    auto c = peek();
    if (!c) return fail_peek("EOF while parsing an object");
    if (*c == '}') {
        more = false;
        return true;
    }
    if (!first) {
        if (*c != ',') return fail_peek("expected `,` or `}`");
        ++pos_;
        c = peek();
    }
    first = false;
    if (!c) return fail_peek("EOF while parsing a value");
    if (*c == '}') return fail_peek("trailing comma");
    if (*c != '"') return fail_peek("key must be a string");
    ++pos_;
    more = true;
    return parse_string(key, scratch_);
}

bool Reader::colon() {
    const auto c = peek();
    if (c == ':') {
        ++pos_;
        return true;
    }
    return fail_peek(c ? "expected `:`" : "EOF while parsing an object");
}

bool Reader::end_object() { return end_array(); }

bool Reader::end_variant_object() {
    const auto c = peek();
    if (c == '}') return end_object();
    return fail_peek(c ? "expected value" : "EOF while parsing an object");
}

bool Reader::end_fixed_array() {
    // Example with two elements expected: "[1,2]" closes, "[1,2,]" is refused as a trailing comma,
    // and "[1,2,3]" as trailing characters.
    auto c = peek();
    if (c == ']') return end_array();
    if (!c) return fail_peek("EOF while parsing a list");
    if (*c == ',') {
        ++pos_;
        c = peek();
        if (c == ']') return fail_peek("trailing comma");
    }
    return fail_peek("trailing characters");
}

bool Reader::finish() {
    // peek skips whitespace first, so only a non-whitespace byte is refused.
    if (peek()) return fail_peek("trailing characters");
    return true;
}

bool Reader::fail_invalid_type(std::string_view expected) {
    // Reads the scalar it finds so the message can quote it and the error points just past it.
    // Malformed literals, strings and numbers report their own syntax error instead. Arrays and
    // objects are not read and are refused at their opening bracket.
    const auto c = peek();
    if (!c) return fail_peek("EOF while parsing a value");
    switch (*c) {
    case 'n':
        if (!parse_literal("ull")) return false;
        return fail(fmt::format("invalid type: null, expected {}", expected));
    case 't':
    case 'f':
        if (!parse_literal(*c == 't' ? "rue" : "alse")) return false;
        // *c == 't' is formatted by fmt as true or false.
        return fail(fmt::format("invalid type: boolean `{}`, expected {}", *c == 't', expected));
    case '"': {
        ++pos_;
        std::string_view text;
        if (!parse_string(text, scratch_)) return false;
        return fail(fmt::format("invalid type: string {}, expected {}", quoted_for_message(text), expected));
    }
    case '[': return fail_peek(fmt::format("invalid type: sequence, expected {}", expected));
    case '{': return fail_peek(fmt::format("invalid type: map, expected {}", expected));
    default: break;
    }
    if (*c == '-' || is_digit(*c)) {
        Number number;
        if (!parse_number(number)) return false;
        return number_type_error(number, expected);
    }
    return fail_peek("expected value");
}

bool Reader::fail_expected_value() {
    return fail_peek(peek() ? "expected value" : "EOF while parsing a value");
}

bool Reader::fail_invalid_length(std::size_t found, std::string_view expected) {
    return fail(fmt::format("invalid length {}, expected {}", found, expected));
}

bool Reader::fail_duplicate_field(std::string_view key) { return fail(fmt::format("duplicate field `{}`", key)); }

bool Reader::fail_missing_field(std::string_view key) { return fail(fmt::format("missing field `{}`", key)); }

bool Reader::fail_unknown(std::string_view what, std::string_view text, std::span<const std::string_view> expected) {
    // With no names to offer, the message says so by adding "s" to what, e.g. "there are no
    // fields".
    if (expected.empty()) return fail(fmt::format("unknown {} `{}`, there are no {}s", what, text, what));
    return fail(fmt::format("unknown {} `{}`, expected {}", what, text, one_of(expected)));
}

}  // namespace model::json
