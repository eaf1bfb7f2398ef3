#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/motion/motion_context.hpp"
#include "platform/clock.hpp"
#include "recovery/recovery_entry.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::recovery_ui {

// The "Recovery" window, while `recovery_window_open` is set and no dialog
// is open: the copies earlier runs left, each with "Restore copy". A chosen
// copy closes the window and becomes a Restore request.
void recovery_window(AppState& state, platform::GuiContext& gui);

// The rows of the copies in a scroll area of at most 360 points; the copy
// whose "Restore copy" was clicked, if any.
[[nodiscard]] std::optional<recovery::RecoveryEntry> recovery_copy_list(
    const std::vector<recovery::RecoveryEntry>& entries, platform::WallTime now, motion::MotionContext& context);

// One copy: its title, its age, its original file; true when "Restore copy" was clicked.
[[nodiscard]] bool recovery_copy_row(const recovery::RecoveryEntry& entry, platform::WallTime now,
                                     motion::MotionContext& context);

// Whole minutes from the copy's saved time to `now`; 0 when the clock is
// earlier than the saved time or than 1970.
[[nodiscard]] std::uint64_t minutes_since_saved(std::uint64_t saved_unix_seconds, platform::WallTime now);

// "1 min ago" and the like.
[[nodiscard]] std::string saved_age_text(std::uint64_t saved_unix_seconds, platform::WallTime now);

}  // namespace app::recovery_ui
