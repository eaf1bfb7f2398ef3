#pragma once

#include <cstdint>
#include <optional>

namespace app {
struct AppState;
}

namespace app::characters_ui {

// The selected library item when it is a Character asset.
[[nodiscard]] std::optional<std::uint64_t> selected_character(const AppState& state);

}  // namespace app::characters_ui
