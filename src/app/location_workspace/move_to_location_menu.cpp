/*
 * Shows a background's "Move to" submenu. The choice list runs inside the menu button's callback
 * and only records the picked section. The move happens after the button returns: the menus close,
 * the background moves with its own undo step, and on success the target's section in the
 * locations list is opened. A failed move puts its message in state.error_message and leaves the
 * sections as they were.
 */
#include "app/location_workspace/move_to_location_menu.hpp"

#include <optional>

#include "app/app_state.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/location_workspace/move_background_with_undo.hpp"
#include "app/panels/locations_list.hpp"
#include "locations/location_images.hpp"

namespace app::location_workspace {

void move_to_location_menu(AppState& state, const context_ui::MenuPaint& paint, std::uint64_t background_id) {
    // The background's present section, passed so the list can mark it.
    const panels::SectionKey current = locations::location_of_background(state.story, background_id);
    std::optional<panels::SectionKey> chosen;
    context_ui::menu_button(paint, "Move to", std::nullopt, [&] {
        panels::SectionKey choice;
        if (panels::location_choice_list(panels::location_sections(state), current, choice)) chosen = choice;
    });
    if (!chosen) return;
    context_ui::close_context_menu();
    if (const auto moved = move_background_with_undo(state, background_id, *chosen); !moved) {
        state.error_message = moved.error().message();
        return;
    }
    panels::set_location_section_open(state, *chosen, true);
}

}  // namespace app::location_workspace
