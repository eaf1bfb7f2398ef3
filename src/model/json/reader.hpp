#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace model::json {

// Arrays and objects may nest this deep; one more level is refused.
inline constexpr std::size_t max_nesting = 128;

// A position-tracking pull reader over one JSON text. Every read either
// succeeds (true) or records the first refusal with its position and returns
// false; callers stop at the first false. The error message ends with
// " at line L column C", C counting the bytes read on that line.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The next byte after whitespace, or nullopt at the end of the text.
    [[nodiscard]] std::optional<char> peek();

    // Scalars. A value of another JSON type is refused as "invalid type".
    [[nodiscard]] bool read_unsigned(std::uint64_t& out, std::uint64_t max, std::string_view type_name);
    [[nodiscard]] bool read_f32(float& out);
    [[nodiscard]] bool read_bool(bool& out);
    [[nodiscard]] bool read_string(std::string& out);
    // Reads a string that stays valid until the next read; used for keys and names.
    [[nodiscard]] bool read_string_view(std::string_view& out);
    // Reads a null; any other value is refused as the wrong type ("unit").
    [[nodiscard]] bool read_null();
    [[nodiscard]] bool skip_value();

    // Containers. begin_* consumes the opening bracket (checking the nesting
    // limit); next_* steps over a comma and tells whether another element or
    // key follows, leaving the closing bracket for end_*.
    [[nodiscard]] bool begin_array();
    [[nodiscard]] bool next_element(bool& more, bool& first);
    [[nodiscard]] bool end_array();
    [[nodiscard]] bool begin_object();
    [[nodiscard]] bool next_key(std::string_view& key, bool& more, bool& first);
    [[nodiscard]] bool colon();
    [[nodiscard]] bool end_object();
    // After a tagged variant's one key and value: the closing brace must follow.
    [[nodiscard]] bool end_variant_object();
    // After the last element a fixed-length array may hold: "trailing characters"
    // when another element follows.
    [[nodiscard]] bool end_fixed_array();

    // Only whitespace may follow the top value.
    [[nodiscard]] bool finish();

    // Refusals. Each records the message at the current position and returns false.
    [[nodiscard]] bool fail(std::string_view message);
    // Refuses the value at the cursor as the wrong type, describing what was found.
    [[nodiscard]] bool fail_invalid_type(std::string_view expected);
    // "expected value" for the byte at the cursor ("EOF while parsing a value" at the end).
    [[nodiscard]] bool fail_expected_value();
    [[nodiscard]] bool fail_invalid_length(std::size_t found, std::string_view expected);
    [[nodiscard]] bool fail_duplicate_field(std::string_view key);
    [[nodiscard]] bool fail_missing_field(std::string_view key);
    [[nodiscard]] bool fail_unknown(std::string_view what, std::string_view text,
                                    std::span<const std::string_view> expected);

    [[nodiscard]] base::Error take_error();

private:
    struct Number {
        enum class Kind { Unsigned, Signed, Float } kind = Kind::Unsigned;
        std::uint64_t u = 0;
        std::int64_t i = 0;
        double f = 0.0;
    };

    void skip_whitespace();
    bool fail_at(std::string_view message, std::size_t offset);
    bool fail_peek(std::string_view message);  // at the byte just looked at
    bool parse_number(Number& out, bool need_value = true);
    bool parse_literal(std::string_view rest);  // the bytes after the first one of null/true/false
    // Reads a string's content after its opening quote; `out` is set only when
    // the string holds escapes (the view then refers to `out`).
    bool parse_string(std::string_view& view, std::string& out);
    bool parse_escape(std::string& out);
    bool parse_hex4(std::uint32_t& out);
    bool number_type_error(const Number& number, std::string_view expected);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    std::string scratch_;
    std::optional<base::Error> error_;
};

// Joins names for messages: `a`; `a` or `b`; one of `a`, `b`, `c`.
[[nodiscard]] std::string one_of(std::span<const std::string_view> names);

}  // namespace model::json
