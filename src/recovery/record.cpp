#include "recovery/record.hpp"

#include "base/utf8.hpp"
#include "model/json/record_table.hpp"
#include "model/json/value_json.hpp"

// The stored form of a path: JSON text, so only a path that is valid UTF-8
// can be written. Declared in the reader's namespace, where the optional
// field's reader and writer look for it.
namespace model::json {

[[nodiscard]] static bool read(Reader& reader, std::filesystem::path& out) {
    std::string text;
    if (!reader.read_string(text)) return false;
    out = std::filesystem::path(std::move(text));
    return true;
}

static void write(Writer& writer, const std::filesystem::path& path) {
    if (base::is_valid_utf8(path.native())) {
        writer.write_string(path.native());
    } else {
        writer.fail("path contains invalid UTF-8 characters");
    }
}

}  // namespace model::json

namespace recovery {

namespace {

namespace json = model::json;

constexpr auto record_table = json::make_table(
    "struct Record", "struct Record with 7 elements", json::field("version", &Record::version),
    json::field("session_id", &Record::session_id), json::field("title", &Record::title),
    json::defaulted("original_path", &Record::original_path),
    json::field("saved_unix_seconds", &Record::saved_unix_seconds), json::field("revision", &Record::revision),
    json::field("snapshot_file", &Record::snapshot_file));

}  // namespace

base::Result<std::string> encode_record(const Record& record) {
    json::Writer writer;
    json::write_table(writer, record_table, record);
    return writer.take();
}

base::Result<Record> decode_record(std::string_view text) {
    return json::decode_document<Record>(text, [](json::Reader& reader, Record& record) {
        return json::read_table(reader, record_table, record, json::UnknownKeys::Refuse);
    });
}

std::string cut_to_characters(const std::string& text, std::size_t max_characters) {
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += base::decode_utf8_at(text, pos).length) {
        if (characters == max_characters) return text.substr(0, pos);
        ++characters;
    }
    return text;
}

}  // namespace recovery
