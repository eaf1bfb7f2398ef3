/*
 * Builds and recognises the token part of session folder and snapshot file names. unique_token
 * joins the wall clock, the process id and a process-wide atomic counter through format_token;
 * is_session_name and is_snapshot_name strip the fixed prefix and extension and pass the rest to
 * is_token_text.
 */
#include "recovery/names.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include <fmt/core.h>

namespace recovery {

namespace {

// Relaxed ordering is enough: only that each fetch_add returns a distinct value matters.
std::atomic<std::uint64_t> token_counter{0};

bool is_token_text(std::string_view text) {
    if (text.empty() || text.size() > max_name_token_length) return false;
    return std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
    });
}

}  // namespace

std::string format_token(std::int64_t unix_nanoseconds, std::uint64_t process_id, std::uint64_t counter) {
    // For example, format_token(-5, 42, 3) gives 32 zeros, then "-2a-3"; the longest token is 32 +
    // 1 + 16 + 1 + 16 = 66 characters, within the 96 accepted.
    const auto nanoseconds = static_cast<std::uint64_t>(std::max<std::int64_t>(unix_nanoseconds, 0));
    // 32 digits leave room for the clock's full 128-bit range; ours fits in the lower 16.
    return fmt::format("{:016x}{:016x}-{:x}-{:x}", 0u, nanoseconds, process_id, counter);
}

std::string unique_token() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    const std::uint64_t counter = token_counter.fetch_add(1, std::memory_order_relaxed);
    return format_token(nanoseconds, static_cast<std::uint64_t>(::getpid()), counter);
}

bool is_session_name(std::string_view name) {
    return name.starts_with(session_prefix) && is_token_text(name.substr(session_prefix.size()));
}

bool is_snapshot_name(std::string_view name) {
    if (!name.starts_with(snapshot_prefix) || !name.ends_with(snapshot_extension)) return false;
    // Keeps the length subtraction below from wrapping for a name shorter than prefix and
    // extension together.
    if (name.size() < snapshot_prefix.size() + snapshot_extension.size()) return false;
    return is_token_text(
        name.substr(snapshot_prefix.size(), name.size() - snapshot_prefix.size() - snapshot_extension.size()));
}

}  // namespace recovery
