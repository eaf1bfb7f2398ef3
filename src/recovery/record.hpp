#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace recovery {

inline constexpr std::uint32_t record_version = 1;
// Largest "current.json" we write or read.
inline constexpr std::size_t max_record_bytes = 32'768;
// The title kept in a record, in Unicode scalar values.
inline constexpr std::size_t max_record_title_characters = 4096;

// The content of a session's "current.json": which snapshot holds the
// session's copy and what the recovery list shows about it.
struct Record {
    std::uint32_t version = record_version;
    std::string session_id;
    std::string title;
    std::optional<std::filesystem::path> original_path;
    std::uint64_t saved_unix_seconds = 0;
    std::uint64_t revision = 0;
    std::string snapshot_file;

    friend bool operator==(const Record&, const Record&) = default;
};

// Compact JSON with all seven keys in field order; fails when the original
// path is not valid UTF-8.
[[nodiscard]] base::Result<std::string> encode_record(const Record& record);

// Reads the JSON form of a Record; unlike the story records, a key that is
// not a field is refused.
[[nodiscard]] base::Result<Record> decode_record(std::string_view text);

// The first `max_characters` Unicode scalar values of UTF-8 `text`.
[[nodiscard]] std::string cut_to_characters(const std::string& text, std::size_t max_characters);

}  // namespace recovery
