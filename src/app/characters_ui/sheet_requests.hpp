#pragma once

#include <cstdint>

#include "app/characters_ui/character_sheet_state.hpp"

namespace app {
struct AppState;
}

namespace app::characters_ui {

// Carries out what the character's sheet asked for, after the sheet was drawn
// and committed: importing references (the newest one is shown afterwards),
// copying or saving the reference sheet, placing an image on the chapter.
void run_sheet_request(AppState& state, std::uint64_t character_id, const SheetRequest& request);

}  // namespace app::characters_ui
