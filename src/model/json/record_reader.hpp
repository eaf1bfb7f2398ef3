#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "base/error.hpp"
#include "model/json/reader.hpp"

namespace model::json {

// What a record does with a key that names none of its fields.
enum class UnknownKeys {
    Skip,    // skipped together with its value (the story records)
    Refuse,  // "unknown field `k`, expected ..." (records read strictly)
};

struct FieldKey {
    std::string_view key;
    bool required = true;  // false: a missing key leaves the field's default
};

// The outline of a record as the reader sees it.
struct RecordShape {
    std::string_view name;        // what a value of the wrong type is refused as, e.g. "struct Chapter"
    std::string_view array_text;  // "struct Chapter with 6 elements"; empty when no field is required
    std::span<const FieldKey> fields;  // in stored order; at most 64
    UnknownKeys unknown_keys = UnknownKeys::Skip;
};

inline constexpr std::size_t no_field = static_cast<std::size_t>(-1);

// Helpers of read_record; see there.
[[nodiscard]] bool claim_field(Reader& reader, const RecordShape& shape, std::string_view key,
                               std::uint64_t& seen, std::size_t& index);
[[nodiscard]] bool settle_missing(Reader& reader, const RecordShape& shape, std::uint64_t seen);
[[nodiscard]] bool end_short_array(Reader& reader, const RecordShape& shape, std::size_t count);

// Reads one record from an object, or from its array form (fields by
// position). `read_field(index)` reads the value of the field at that index
// of `shape.fields` into the record and returns false on a refusal. Fields
// not read keep the values they had, so the record must hold its defaults
// beforehand. Refuses duplicate keys, missing required fields and values
// that are neither objects nor arrays.
template <typename ReadField>
[[nodiscard]] bool read_record(Reader& reader, const RecordShape& shape, ReadField&& read_field) {
    const auto next = reader.peek();
    if (next == '{') {
        if (!reader.begin_object()) return false;
        std::uint64_t seen = 0;
        bool first = true;
        while (true) {
            std::string_view key;
            bool more = false;
            if (!reader.next_key(key, more, first)) return false;
            if (!more) break;
            std::size_t index = no_field;
            if (!claim_field(reader, shape, key, seen, index) || !reader.colon()) return false;
            if (!(index == no_field ? reader.skip_value() : read_field(index))) return false;
        }
        return reader.end_object() && settle_missing(reader, shape, seen);
    }
    if (next == '[') {
        if (!reader.begin_array()) return false;
        bool first = true;
        for (std::size_t index = 0; index < shape.fields.size(); ++index) {
            bool more = false;
            if (!reader.next_element(more, first)) return false;
            if (!more) return end_short_array(reader, shape, index);
            if (!read_field(index)) return false;
        }
        return reader.end_fixed_array();
    }
    return reader.fail_invalid_type(shape.name);
}

// Reads an enumeration without data: a string naming a variant, or an object
// whose one key names it with null as its value. Gives the variant's index
// in `names`.
[[nodiscard]] bool read_unit_variant(Reader& reader, std::span<const std::string_view> names, std::size_t& index);

// Reads the start of a variant with data, {"Name": ...}, up to and including
// the colon; the caller then reads the data and calls
// Reader::end_variant_object. A bare string naming a variant is refused as
// "invalid type: unit variant, expected " and `bare_expected`.
[[nodiscard]] bool begin_data_variant(Reader& reader, std::span<const std::string_view> names,
                                      std::string_view bare_expected, std::size_t& index);

// Reads one whole document: `read_top(reader, value)` reads the top value,
// after which only whitespace may follow.
template <typename T, typename ReadTop>
[[nodiscard]] base::Result<T> decode_document(std::string_view text, ReadTop&& read_top) {
    Reader reader(text);
    T value{};
    if (!read_top(reader, value) || !reader.finish()) return std::unexpected(reader.take_error());
    return value;
}

}  // namespace model::json
