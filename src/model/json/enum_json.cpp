/*
 * Reads enumerations as unit variants, matching stored names, and writes them as plain strings.
 * The name list comes from the same to_string overloads in enum_names, so both directions use one
 * spelling per value.
 */
#include <array>
#include <cstddef>
#include <string_view>

#include "model/enum_names.hpp"
#include "model/json/record_reader.hpp"
#include "model/json/records_json.hpp"

namespace model::json {

namespace {

// The stored names of an enumeration whose N values count from 0.
template <typename Enum, std::size_t N>
std::array<std::string_view, N> names_of() {
    // Builds the list by calling to_string on each index from 0 to N-1.
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = to_string(static_cast<Enum>(i));
    return names;
}

template <typename Enum, std::size_t N>
bool read_enum(Reader& reader, Enum& out) {
    // Static, so each enumeration's list is built once, on the first read of that type.
    static const std::array<std::string_view, N> names = names_of<Enum, N>();
    std::size_t index = 0;
    // The index is the position of the matched name in the list, which is also the enumerator
    // value.
    if (!read_unit_variant(reader, names, index)) return false;
    out = static_cast<Enum>(index);
    return true;
}

}  // namespace

// Each N must equal the enumeration's table size in enum_names; a larger N makes to_string throw
// std::out_of_range while the list is being built.
bool read(Reader& reader, AssetKind& out) { return read_enum<AssetKind, 3>(reader, out); }
bool read(Reader& reader, Gender& out) { return read_enum<Gender, 2>(reader, out); }
bool read(Reader& reader, LetteringFont& out) { return read_enum<LetteringFont, 7>(reader, out); }
bool read(Reader& reader, BubbleShape& out) { return read_enum<BubbleShape, 9>(reader, out); }
bool read(Reader& reader, TextAlign& out) { return read_enum<TextAlign, 3>(reader, out); }
bool read(Reader& reader, EdgePattern& out) { return read_enum<EdgePattern, 3>(reader, out); }
bool read(Reader& reader, EdgeContour& out) { return read_enum<EdgeContour, 3>(reader, out); }

// Writes the bare stored name, e.g. "Image" for AssetKind::Image.
void write(Writer& writer, AssetKind value) { writer.write_string(to_string(value)); }
void write(Writer& writer, Gender value) { writer.write_string(to_string(value)); }
void write(Writer& writer, LetteringFont value) { writer.write_string(to_string(value)); }
void write(Writer& writer, BubbleShape value) { writer.write_string(to_string(value)); }
void write(Writer& writer, TextAlign value) { writer.write_string(to_string(value)); }
void write(Writer& writer, EdgePattern value) { writer.write_string(to_string(value)); }
void write(Writer& writer, EdgeContour value) { writer.write_string(to_string(value)); }

}  // namespace model::json
