/*
 * Stores colours, points and crop rectangles as JSON arrays with exactly one number per member. It
 * also reads list positions that may be null. read_fixed and write_fixed share the layout: the
 * order in which slots or values are passed is the element order, so each read and its write must
 * list the members the same way.
 */
#include "model/json/value_json.hpp"

#include <array>
#include <cstddef>

namespace model::json {

namespace {

// Reads an array of exactly N elements into the given slots.
template <typename T, std::size_t N>
bool read_fixed(Reader& reader, const std::array<T*, N>& slots, std::string_view expected) {
    if (reader.peek() != '[') return reader.fail_invalid_type(expected);
    if (!reader.begin_array()) return false;
    bool first = true;
    for (std::size_t i = 0; i < N; ++i) {
        bool more = false;
        if (!reader.next_element(more, first)) return false;
        // Too few elements: the array is closed first, then the length error gets the count
        // already read. For example, [1,2] read as an Rgb stops with i = 2 against "an array of
        // length 3".
        if (!more) return reader.end_array() && reader.fail_invalid_length(i, expected);
        if (!read(reader, *slots[i])) return false;
    }
    return reader.end_fixed_array();
}

template <typename T, std::size_t N>
void write_fixed(Writer& writer, const std::array<T, N>& values) {
    writer.begin_array();
    for (const T& value : values) write(writer, value);
    writer.end_array();
}

}  // namespace

bool read(Reader& reader, Rgba& out) {
    return read_fixed(reader, std::array{&out.r, &out.g, &out.b, &out.a}, "an array of length 4");
}

bool read(Reader& reader, Rgb& out) {
    return read_fixed(reader, std::array{&out.r, &out.g, &out.b}, "an array of length 3");
}

bool read(Reader& reader, Point& out) { return read_fixed(reader, std::array{&out.x, &out.y}, "an array of length 2"); }

bool read(Reader& reader, SourceRect& out) {
    return read_fixed(reader, std::array{&out.x, &out.y, &out.width, &out.height}, "an array of length 4");
}

// Null clears the position instead of being refused. Any unsigned 64-bit value is accepted, and
// errors name position_type_name.
bool read_position(Reader& reader, std::optional<std::uint64_t>& out) {
    if (reader.peek() == 'n') {
        out.reset();
        return reader.read_null();
    }
    std::uint64_t value = 0;
    if (!reader.read_unsigned(value, std::numeric_limits<std::uint64_t>::max(), position_type_name)) return false;
    out = value;
    return true;
}

// Each write passes members in the same order its read lists slots, so an Rgba becomes the
// four-element array r, g, b, a.
void write(Writer& writer, const Rgba& color) { write_fixed(writer, std::array{color.r, color.g, color.b, color.a}); }

void write(Writer& writer, const Rgb& color) { write_fixed(writer, std::array{color.r, color.g, color.b}); }

void write(Writer& writer, const Point& point) { write_fixed(writer, std::array{point.x, point.y}); }

void write(Writer& writer, const SourceRect& rect) {
    write_fixed(writer, std::array{rect.x, rect.y, rect.width, rect.height});
}

}  // namespace model::json
