#pragma once

#include <cstddef>

namespace app {
struct AppState;
}

namespace app::script_ui {

// The most beats a chapter holds.
inline constexpr std::size_t max_chapter_beats = 10'000;

// Adds a beat "Beat NN" with its top at chapter y (kept inside the chapter),
// at most 1,400 pixels tall, keeps the beats sorted by y and selects it; one
// undo step. Nothing happens for a y that is not a number or when the active
// chapter already holds the most beats.
void add_script_beat(AppState& state, float y);

}  // namespace app::script_ui
