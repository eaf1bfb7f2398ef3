#pragma once

#include <cstdint>

#include "app/characters_ui/character_sheet_state.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "model/asset.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::characters_ui {

// The sheet of the edited character: the prompt row, the concept line, the
// section tabs and the open section, fading in. It edits only `edited` and
// `sheet`; what it asks of the workspace goes to `outputs`.
void character_sheet(model::Asset& edited, AppState& state, CharacterSheetState& sheet, const platform::GuiContext& gui,
                     const context_ui::MenuPaint& paint, std::uint64_t character_id, SheetOutputs& outputs);

}  // namespace app::characters_ui
