#include "app/location_workspace/move_background_with_undo.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "locations/location_images.hpp"
#include "model/copies.hpp"

namespace app::location_workspace {

base::Result<void> move_background_with_undo(AppState& state, std::uint64_t background_id,
                                             std::optional<std::uint64_t> location_id) {
    // Moved on a copy, so a refused move leaves neither a change nor an undo step.
    model::Story moved = model::clone_story(state.story);
    const base::Result<bool> changed = locations::add_location_images(moved, background_id, location_id);
    if (!changed) return std::unexpected(changed.error());
    if (!*changed) return {};
    history::record_undo_step(state);
    state.story = std::move(moved);
    state.open_location = location_id;
    state.dirty = true;
    ++state.edit_generation;
    return {};
}

}  // namespace app::location_workspace
