#pragma once

#include "app/characters_ui/character_sheet_state.hpp"
#include "app/motion/motion_context.hpp"

namespace app::characters_ui {

// The seven section tabs, 18 points apart; a click opens that section.
void character_section_tabs(motion::MotionContext& motion, CharacterSection& section);

}  // namespace app::characters_ui
