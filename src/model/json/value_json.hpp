/*
 * Defines how leaf values and generic containers are read and written. Unsigned integers of each
 * width, floats, bools and strings each delegate to one Reader or Writer call. Vectors, optionals
 * and shared immutable pointers wrap the overload for their element type. The templates call
 * `read` and `write` unqualified, so they compose: std::vector<std::optional<Rgb>> reads an array
 * whose elements are null or three-element arrays.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/json/number_text.hpp"
#include "model/json/reader.hpp"
#include "model/json/writer.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"

// Stored forms of the value types that records are built from. Every type
// has a `read` and a `write` overload here or next to its record.
namespace model::json {

// bool counts as unsigned integral for std::unsigned_integral, so it is excluded here to keep it
// on the read_bool and write_bool overloads.
template <typename T>
concept UnsignedNumber = std::unsigned_integral<T> && !std::same_as<T, bool>;

template <UnsignedNumber T>
[[nodiscard]] constexpr std::string_view unsigned_type_name() {
    // The type name used in range errors is chosen by width alone, so any 4-byte unsigned type
    // reports u32_type_name.
    if constexpr (sizeof(T) == 1) return u8_type_name;
    else if constexpr (sizeof(T) == 2) return u16_type_name;
    else if constexpr (sizeof(T) == 4) return u32_type_name;
    else return u64_type_name;
}

template <UnsignedNumber T>
[[nodiscard]] bool read(Reader& reader, T& out) {
    std::uint64_t value = 0;
    // Each width is parsed as 64 bits with T's maximum passed as the bound, so the narrowing cast
    // below gets a value that fits. Without that bound, 300 read into std::uint8_t would wrap to
    // 44.
    if (!reader.read_unsigned(value, std::numeric_limits<T>::max(), unsigned_type_name<T>())) return false;
    out = static_cast<T>(value);
    return true;
}
[[nodiscard]] inline bool read(Reader& reader, float& out) { return reader.read_f32(out); }
[[nodiscard]] inline bool read(Reader& reader, bool& out) { return reader.read_bool(out); }
[[nodiscard]] inline bool read(Reader& reader, std::string& out) { return reader.read_string(out); }
[[nodiscard]] bool read(Reader& reader, Rgba& out);
[[nodiscard]] bool read(Reader& reader, Rgb& out);
[[nodiscard]] bool read(Reader& reader, Point& out);
[[nodiscard]] bool read(Reader& reader, SourceRect& out);
// A position in a list (such as a selected outfit): null or missing is none.
[[nodiscard]] bool read_position(Reader& reader, std::optional<std::uint64_t>& out);

template <UnsignedNumber T>
void write(Writer& writer, T value) {
    writer.write_unsigned(value);
}
inline void write(Writer& writer, float value) { writer.write_f32(value); }
inline void write(Writer& writer, bool value) { writer.write_bool(value); }
inline void write(Writer& writer, const std::string& text) { writer.write_string(text); }
void write(Writer& writer, const Rgba& color);
void write(Writer& writer, const Rgb& color);
void write(Writer& writer, const Point& point);
void write(Writer& writer, const SourceRect& rect);

// Lists: a JSON array of any length.
template <typename T>
[[nodiscard]] bool read(Reader& reader, std::vector<T>& out) {
    if (reader.peek() != '[') return reader.fail_invalid_type("a sequence");
    if (!reader.begin_array()) return false;
    // Clearing first makes a present key replace the default list instead of extending it. Each
    // element starts value-initialised by emplace_back and is then read in place.
    out.clear();
    bool first = true;
    while (true) {
        bool more = false;
        if (!reader.next_element(more, first)) return false;
        if (!more) return reader.end_array();
        // On failure, the partly read element remains as the last entry of `out`.
        if (!read(reader, out.emplace_back())) return false;
    }
}

template <typename T>
void write(Writer& writer, const std::vector<T>& values) {
    writer.begin_array();
    for (const T& value : values) write(writer, value);
    writer.end_array();
}

// Optional values: null when not set.
template <typename T>
[[nodiscard]] bool read(Reader& reader, std::optional<T>& out) {
    // In JSON a leading 'n' can only begin null, so one peeked character decides between clearing
    // and reading a T.
    if (reader.peek() == 'n') {
        out.reset();
        return reader.read_null();
    }
    // The value is read into a fresh T and moved in only on success, so a failed read leaves `out`
    // as it was.
    T value{};
    if (!read(reader, value)) return false;
    out = std::move(value);
    return true;
}

template <typename T>
void write(Writer& writer, const std::optional<T>& value) {
    if (value) write(writer, *value);
    else writer.write_null();
}

// Shared immutable values: read into a new shared value; null is not a value.
template <typename T>
[[nodiscard]] bool read(Reader& reader, std::shared_ptr<const T>& out) {
    // A new shared value is made only after a successful read, so a failure leaves the previous
    // pointer in place. Null is passed on to T's own read.
    T value{};
    if (!read(reader, value)) return false;
    out = std::make_shared<const T>(std::move(value));
    return true;
}

template <typename T>
void write(Writer& writer, const std::shared_ptr<const T>& value) {
    // A field marked left_out_when_unset never reaches this null: write_field checks is_set and
    // skips the key.
    if (value) write(writer, *value);
    else writer.write_null();
}

}  // namespace model::json
