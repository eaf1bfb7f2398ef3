/*
 * The fixed status lines for recovery. Those ending in ": " are prefixes to which `set_status`
 * appends an error's headline. The scheduler compares the current status with `up_to_date`, so
 * that text must stay distinct from all the others.
 */
#pragma once

#include <string_view>

// The recovery state texts, each replacing the one before in `recovery_status`.
namespace app::recovery_ui::texts {

// Set by `restart_recovery` each time the session is reset.
inline constexpr std::string_view idle = "Recovery copies every minute while editing";
inline constexpr std::string_view edits_pending = "Recent edits will be included in the next recovery copy";
inline constexpr std::string_view writing = "Writing a recovery copy…";
inline constexpr std::string_view up_to_date = "Recovery copy is up to date";
inline constexpr std::string_view saved_edits_pending = "Recovery copy saved; recent edits pending";
inline constexpr std::string_view write_failed = "Recovery copy failed: ";  // + the outermost message
inline constexpr std::string_view worker_stopped = "Recovery worker stopped. Save your story manually.";
inline constexpr std::string_view unavailable = "Recovery unavailable: ";  // + the outermost message
inline constexpr std::string_view scan_failed = "Recovery discovery unavailable: ";  // + the outermost message
inline constexpr std::string_view scan_stopped = "Recovery discovery stopped. Try opening recovery again.";
inline constexpr std::string_view cleared_after_save = "Story saved; recovery copy cleared";

}  // namespace app::recovery_ui::texts
