#pragma once

#include <cstdint>

namespace app {
struct AppState;
}

namespace app::dialogue_ui {

// Opens the dialogue setup for a beat of the active chapter, replacing an open
// one: the beat's script split into passages, with the chosen bubble preset
// (else the story's first). Without a preset, or with a script that cannot be
// split, the error window says why and nothing opens; nothing happens for a
// beat the chapter does not hold.
void open_dialogue_setup(AppState& state, std::uint64_t beat_id);

}  // namespace app::dialogue_ui
