/*
 * Builds a fresh name dialog and replaces the state's one. With an id, it prefills that location's
 * current name. An id missing from the story is still kept, with the name left at its default.
 */
#include "app/location_workspace/open_location_name_dialog.hpp"

#include <algorithm>

#include "app/app_state.hpp"

namespace app::location_workspace {

void open_location_name_dialog(AppState& state, std::optional<std::uint64_t> location_id) {
    LocationNameDialog dialog;
    dialog.location = location_id;
    if (location_id) {
        const auto& locations = state.story.locations;
        const auto found = std::ranges::find(locations, *location_id, &model::BackgroundLocation::id);
        if (found != locations.end()) dialog.name = found->name;
    }
    state.location_name_dialog = std::move(dialog);
}

}  // namespace app::location_workspace
