/*
 * Ties one image's widget response to the shared context menu, whose body holds the
 * character-reference items for that character and image.
 */
#include "app/characters_ui/reference_context_menu.hpp"

#include "app/context_ui/character_reference_menu.hpp"
#include "app/context_ui/context_menu.hpp"

namespace app::characters_ui {

void reference_context_menu(AppState& state, const context_ui::MenuPaint& paint, const motion::Response& owner,
                            std::uint64_t character_id, std::uint64_t image_id) {
    // The items are passed as a lambda so they are built inside the menu that context_menu opens
    // for owner.
    context_ui::context_menu(state, paint, owner, [&] {
        context_ui::character_reference_menu(state, paint, character_id, image_id);
    });
}

}  // namespace app::characters_ui
