#pragma once

#include <string_view>

#include "app/appearance/color.hpp"

namespace app {
struct AppState;
}

namespace app::recovery_ui {

// True when the recovery state reports something the user should look at: a
// failure, an unusable folder or a stopped worker.
[[nodiscard]] bool recovery_needs_attention(const AppState& state);

// The status bar's summary of the recovery state: "Recovery needs attention"
// or "Recovery on", shown in 11 points with the whole `recovery_status` as
// its tooltip.
[[nodiscard]] std::string_view recovery_chip_text(const AppState& state);
[[nodiscard]] appearance::Color recovery_chip_color(const AppState& state);

}  // namespace app::recovery_ui
