#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace recovery {

inline constexpr std::string_view session_prefix = "session-";
inline constexpr std::string_view snapshot_prefix = "snapshot-";
inline constexpr std::string_view snapshot_extension = ".inkv";
// Longest token part of a session or snapshot name that we recognise.
inline constexpr std::size_t max_name_token_length = 96;

// A fresh name part: wall-clock nanoseconds (32 hex digits), process id and a
// process-wide counter in hex, joined by "-". Two tokens of one process differ.
[[nodiscard]] std::string unique_token();

// The token of the given parts; nanoseconds before 1970 are written as 0.
[[nodiscard]] std::string format_token(std::int64_t unix_nanoseconds, std::uint64_t process_id,
                                       std::uint64_t counter);

// "session-" + 1..96 of [0-9A-Fa-f-], compared byte for byte.
[[nodiscard]] bool is_session_name(std::string_view name);

// "snapshot-" + 1..96 of [0-9A-Fa-f-] + ".inkv", compared byte for byte.
[[nodiscard]] bool is_snapshot_name(std::string_view name);

}  // namespace recovery
