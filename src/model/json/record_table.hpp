#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "model/json/reader.hpp"
#include "model/json/record_reader.hpp"
#include "model/json/writer.hpp"

// A record's stored form as one table of fields, from which both its reader
// and its writer are derived, so the two can never disagree on keys or order.
namespace model::json {

template <typename Record, typename Member>
struct Field {
    std::string_view key;
    Member Record::*member = nullptr;
    bool required = true;
    // Stored forms other than the member type's own `read`/`write`.
    bool (*custom_read)(Reader&, Member&) = nullptr;
    void (*custom_write)(Writer&, const Member&) = nullptr;
    // False: a member without a value (an empty optional or shared value) is left out.
    bool written_when_unset = true;
};

// A field that must be present on reading.
template <typename Record, typename Member>
[[nodiscard]] constexpr Field<Record, Member> field(std::string_view key, Member Record::*member) {
    return {key, member};
}

// A field that keeps its default when its key is missing.
template <typename Record, typename Member>
[[nodiscard]] constexpr Field<Record, Member> defaulted(std::string_view key, Member Record::*member) {
    return {key, member, false};
}

// A field stored in a form other than its member type's own; a null
// function keeps the type's own for that direction.
template <typename Record, typename Member>
[[nodiscard]] constexpr Field<Record, Member> with_codec(
    Field<Record, Member> field, std::type_identity_t<bool (*)(Reader&, Member&)> custom_read,
    std::type_identity_t<void (*)(Writer&, const Member&)> custom_write) {
    field.custom_read = custom_read;
    field.custom_write = custom_write;
    return field;
}

// A field whose key is not written when it holds no value.
template <typename Record, typename Member>
[[nodiscard]] constexpr Field<Record, Member> left_out_when_unset(Field<Record, Member> field) {
    field.written_when_unset = false;
    return field;
}

template <typename Record, typename... Members>
struct Table {
    static_assert(sizeof...(Members) <= 64, "the reader tracks at most 64 fields");

    std::string_view name;
    std::string_view array_text;
    std::tuple<Field<Record, Members>...> fields;
    std::array<FieldKey, sizeof...(Members)> keys;
};

// `array_text` names the array form in length errors ("struct Panel with 7
// elements"); it is empty for records whose every field may be missing.
template <typename Record, typename... Members>
[[nodiscard]] constexpr Table<Record, Members...> make_table(std::string_view name, std::string_view array_text,
                                                             Field<Record, Members>... fields) {
    return {name, array_text, {fields...}, {FieldKey{fields.key, fields.required}...}};
}

namespace detail {

template <typename T>
[[nodiscard]] bool is_set(const std::optional<T>& value) {
    return value.has_value();
}
template <typename T>
[[nodiscard]] bool is_set(const std::shared_ptr<const T>& value) {
    return value != nullptr;
}
template <typename T>
[[nodiscard]] bool is_set(const T&) {
    return true;
}

template <typename Record, typename Member>
[[nodiscard]] bool read_field(Reader& reader, const Field<Record, Member>& field, Record& record) {
    Member& value = record.*field.member;
    return field.custom_read ? field.custom_read(reader, value) : read(reader, value);
}

template <typename Record, typename Member>
void write_field(Writer& writer, const Field<Record, Member>& field, const Record& record) {
    const Member& value = record.*field.member;
    if (!field.written_when_unset && !is_set(value)) return;
    writer.key(field.key);
    if (field.custom_write)
        field.custom_write(writer, value);
    else
        write(writer, value);
}

}  // namespace detail

// Reads `record` (holding its defaults) by its table.
template <typename Record, typename... Members>
[[nodiscard]] bool read_table(Reader& reader, const Table<Record, Members...>& table, Record& record,
                              UnknownKeys unknown_keys = UnknownKeys::Skip) {
    const RecordShape shape{table.name, table.array_text, table.keys, unknown_keys};
    return read_record(reader, shape, [&](std::size_t index) {
        return std::apply(
            [&](const auto&... fields) {
                std::size_t i = 0;
                bool ok = false;
                static_cast<void>(((i++ == index && (ok = detail::read_field(reader, fields, record), true)) || ...));
                return ok;
            },
            table.fields);
    });
}

// Writes `record` as an object with the table's keys in order.
template <typename Record, typename... Members>
void write_table(Writer& writer, const Table<Record, Members...>& table, const Record& record) {
    writer.begin_object();
    std::apply([&](const auto&... fields) { (detail::write_field(writer, fields, record), ...); }, table.fields);
    writer.end_object();
}

}  // namespace model::json
