/*
 * Fills the character page's "more" menu. Undo and Redo set history_step to -1 or 1 for the caller
 * to act on, and Story style sets story_style_open. When nothing is clicked, both outputs are left
 * untouched.
 */
#include "app/characters_ui/character_more_menu.hpp"

#include "app/context_ui/menu_item.hpp"
#include "app/ui/text_labels.hpp"

namespace app::characters_ui {

void character_more_menu(motion::MotionContext& motion, bool& story_style_open, bool can_undo, bool can_redo,
                         int& history_step) {
    if (context_ui::menu_item(motion, "Undo", can_undo).clicked) history_step = -1;
    if (context_ui::menu_item(motion, "Redo", can_redo).clicked) history_step = 1;
    ui::separator();
    if (context_ui::menu_item(motion, "Story style").clicked) story_style_open = true;
}

}  // namespace app::characters_ui
