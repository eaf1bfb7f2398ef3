/*
 * Files a background into a location, or out of every location when none is given, through the
 * locations module; a failure is stored in the app's error message.
 */
#include "app/location_workspace/file_background.hpp"

#include "app/app_state.hpp"
#include "locations/location_images.hpp"

namespace app::location_workspace {

void file_background(AppState& state, std::uint64_t background_id, std::optional<std::uint64_t> location_id) {
    if (auto moved = locations::add_location_images(state.story, background_id, location_id); !moved) {
        state.error_message = "Could not move background: " + moved.error().message();
    }
}

}  // namespace app::location_workspace
