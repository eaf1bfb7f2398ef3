/*
 * Loads and stores each location's view state in the app's UI memory, under a key made from the
 * story generation and the location id. A missing entry yields a default state.
 */
#include "app/location_workspace/location_view_state.hpp"

#include <utility>

#include "app/app_state.hpp"

namespace app::location_workspace {

ui_memory::Key location_view_key(std::uint64_t story_generation, std::uint64_t location_id) {
    return ui_memory::key("location_view", story_generation, location_id);
}

LocationViewState load_location_view(const AppState& state, std::uint64_t location_id) {
    const auto* stored =
        ui_memory::find<LocationViewState>(state.ui_memory, location_view_key(state.story_generation, location_id));
    // With no stored entry the view starts on References, with no selection, an empty angle and
    // details_field 0.
    return stored != nullptr ? *stored : LocationViewState{};
}

void store_location_view(AppState& state, std::uint64_t location_id, LocationViewState view) {
    ui_memory::store(state.ui_memory, location_view_key(state.story_generation, location_id), std::move(view));
}

}  // namespace app::location_workspace
