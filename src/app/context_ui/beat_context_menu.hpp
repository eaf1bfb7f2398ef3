#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// The menu of a beat card: "Make bubbles…", "Copy prompt", "Go to beat",
// "Spacing before beat…" and "Remove beat". Draws nothing when the active
// chapter does not hold the beat.
void beat_context_menu(AppState& state, std::uint64_t beat_id, const MenuPaint& paint);

// Removes every beat with the id from the active chapter, with one undo step,
// and unselects it. Nothing happens when the chapter holds none.
void remove_beat(AppState& state, std::uint64_t beat_id);

}  // namespace app::context_ui
