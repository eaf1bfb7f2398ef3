#include "app/characters_ui/reference_context_menu.hpp"

#include "app/context_ui/context_menu.hpp"

namespace app::characters_ui {

void reference_context_menu(AppState& state, const context_ui::MenuPaint& paint, const motion::Response& owner,
                            std::uint64_t character_id, std::uint64_t image_id) {
    static_cast<void>(paint);
    static_cast<void>(character_id);
    static_cast<void>(image_id);
    context_ui::register_context_menu_owner(state, owner);
}

}  // namespace app::characters_ui
