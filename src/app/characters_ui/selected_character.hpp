#pragma once

#include <cstdint>
#include <optional>

namespace app {
struct AppState;
}

namespace app::characters_ui {

// The selected library item when it is a Character asset.
[[nodiscard]] std::optional<std::uint64_t> selected_character(const AppState& state);

// Selects the character (its sheet shows from the next frame) and clears the
// selected canvas layer; the scene text is emptied when the character changes.
void select_character(AppState& state, std::uint64_t id);

}  // namespace app::characters_ui
