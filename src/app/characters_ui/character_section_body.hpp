#pragma once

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

// The open section of the sheet on the edited character.
void character_section_body(const context_ui::MenuPaint& paint, CharacterSheetState& sheet, AppState& state,
                            model::Asset& edited, const platform::GuiContext& gui, SheetOutputs& outputs);

}  // namespace app::characters_ui
