#include "app/location_workspace/move_to_location_menu.hpp"

#include <optional>
#include <utility>

#include "app/app_state.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/history/history.hpp"
#include "app/panels/locations_list.hpp"
#include "locations/location_images.hpp"

namespace app::location_workspace {

void move_to_location_menu(AppState& state, const context_ui::MenuPaint& paint, std::uint64_t background_id) {
    const panels::SectionKey current = locations::location_of_background(state.story, background_id);
    std::optional<panels::SectionKey> chosen;
    context_ui::menu_button(paint, "Move to", std::nullopt, [&] {
        panels::SectionKey choice;
        if (panels::location_choice_list(panels::location_sections(state), current, choice)) chosen = choice;
    });
    if (!chosen) return;
    context_ui::close_context_menu();
    if (*chosen == current) return;

    // Moved on a copy, so a refused move leaves no undo step behind.
    model::Story moved = state.story;
    const auto changed = locations::add_location_images(moved, background_id, *chosen);
    if (!changed) {
        state.error_message = "Could not move background: " + changed.error().message();
        return;
    }
    if (!*changed) return;
    history::record_undo_step(state);
    state.story = std::move(moved);
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app::location_workspace
