/*
 * Matches object keys against a RecordShape's field list, tracking which fields were read in a
 * 64-bit mask indexed by field position. Also reads enumeration variants written either as a bare
 * name string or as a one-key object. read_record calls claim_field for each key, then colon and
 * the field reader, and calls settle_missing after the closing brace; end_short_array handles an
 * array form that ends early.
 */
#include "model/json/record_reader.hpp"

#include <string>
#include <vector>

#include <fmt/core.h>

namespace model::json {

namespace {

std::size_t find_name(std::span<const std::string_view> names, std::string_view name) {
    // A linear search that gives the first equal name, or no_field.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return i;
    }
    return no_field;
}

bool read_variant_name(Reader& reader, std::span<const std::string_view> names, std::size_t& index) {
    std::string_view name;
    if (!reader.read_string_view(name)) return false;
    index = find_name(names, name);
    // An unknown name is refused, and the message lists every name.
    if (index == no_field) return reader.fail_unknown("variant", name, names);
    return true;
}

// After the opening brace of a variant object: the key naming the variant.
bool read_variant_key(Reader& reader, std::span<const std::string_view> names, std::size_t& index) {
    if (reader.peek() != '"') return reader.fail_invalid_type("variant identifier");
    return read_variant_name(reader, names, index) && reader.colon();
}

}  // namespace

bool claim_field(Reader& reader, const RecordShape& shape, std::string_view key, std::uint64_t& seen,
                 std::size_t& index) {
    // A key that matches no field and is skipped leaves index at no_field, which tells read_record
    // to skip the value; skipped keys are not tracked, so they may repeat.
    index = no_field;
    for (std::size_t i = 0; i < shape.fields.size(); ++i) {
        if (shape.fields[i].key == key) {
            index = i;
            break;
        }
    }
    if (index == no_field) {
        if (shape.unknown_keys == UnknownKeys::Skip) return true;
        std::vector<std::string_view> keys;
        keys.reserve(shape.fields.size());
        for (const FieldKey& field : shape.fields) keys.push_back(field.key);
        return reader.fail_unknown("field", key, keys);
    }
    // Bit i of seen marks field i as read; the shift needs an index below 64, which the shape's
    // limit of 64 fields keeps.
    const std::uint64_t bit = std::uint64_t{1} << index;
    if ((seen & bit) != 0) return reader.fail_duplicate_field(key);
    seen |= bit;
    return true;
}

bool settle_missing(Reader& reader, const RecordShape& shape, std::uint64_t seen) {
    // Reports only the first missing required field in stored order.
    for (std::size_t i = 0; i < shape.fields.size(); ++i) {
        if (shape.fields[i].required && (seen & (std::uint64_t{1} << i)) == 0) {
            return reader.fail_missing_field(shape.fields[i].key);
        }
    }
    return true;
}

bool end_short_array(Reader& reader, const RecordShape& shape, std::size_t count) {
    // Closes the array first, then gives the index of the first required field without an element
    // as the length found: three required fields and "[1,2]" give "invalid length 2, expected "
    // followed by array_text.
    if (!reader.end_array()) return false;
    for (std::size_t i = count; i < shape.fields.size(); ++i) {
        if (shape.fields[i].required) return reader.fail_invalid_length(i, shape.array_text);
    }
    return true;
}

bool read_unit_variant(Reader& reader, std::span<const std::string_view> names, std::size_t& index) {
    const auto next = reader.peek();
    if (next == '"') return read_variant_name(reader, names, index);
    // Anything but a string or an object is refused as "expected value" at that byte.
    if (next != '{') return reader.fail_expected_value();
    // The object form must hold one key whose value is null, such as {"Name": null}; read_null
    // refuses any other value as the wrong type.
    return reader.begin_object() && read_variant_key(reader, names, index) && reader.read_null() &&
           reader.end_variant_object();
}

bool begin_data_variant(Reader& reader, std::span<const std::string_view> names, std::string_view bare_expected,
                        std::size_t& index) {
    const auto next = reader.peek();
    if (next == '"') {
        // The name is looked up first, so an unknown name is refused as unknown rather than as a
        // unit variant.
        if (!read_variant_name(reader, names, index)) return false;
        return reader.fail(fmt::format("invalid type: unit variant, expected {}", bare_expected));
    }
    if (next != '{') return reader.fail_expected_value();
    return reader.begin_object() && read_variant_key(reader, names, index);
}

}  // namespace model::json
