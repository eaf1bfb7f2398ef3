/*
 * Draws the menu of a location folder in the library; an empty location_id stands for the
 * backgrounds in no location. The import item sets the library tab and the open location before
 * the import dialog opens. The section state is read once per frame and drives both the label and
 * the toggle.
 */
#include "app/context_ui/location_folder_menu.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/import_images/image_budget.hpp"
#include "app/import_images/import_files.hpp"
#include "app/location_workspace/open_location_name_dialog.hpp"
#include "app/panels/locations_list.hpp"
#include "app/ui/text_labels.hpp"
#include "locations/validate_locations.hpp"

namespace app::context_ui {

void location_folder_menu(AppState& state, motion::MotionContext& motion, std::optional<std::uint64_t> location_id) {
    const auto& locations = state.story.locations;
    // The no-location group needs no lookup and always gets its menu.
    if (location_id &&
        std::ranges::find(locations, *location_id, &model::BackgroundLocation::id) == locations.end()) {
        return;
    }
    // Disabled once the story holds max_story_assets assets.
    if (menu_item(motion, "Import images here…", state.story.assets.size() < import_images::max_story_assets)
            .clicked) {
        state.library_tab = LibraryTab::Locations;
        state.open_location = location_id;
        import_images::import_images_dialog(state);
    }
    // The no-location group cannot be renamed, so the item is not drawn for it.
    if (location_id && menu_item(motion, "Rename").clicked) {
        location_workspace::open_location_name_dialog(state, location_id);
    }
    const bool open = panels::location_section_open(state, location_id);
    // The label shows the current state and a click flips it.
    if (menu_item(motion, open ? "Collapse" : "Expand").clicked) {
        panels::set_location_section_open(state, location_id, !open);
    }
    ui::separator();
    // Disabled once the story reaches max_locations.
    if (menu_item(motion, "New location…", locations.size() < locations::max_locations).clicked) {
        location_workspace::open_location_name_dialog(state, std::nullopt);
    }
}

}  // namespace app::context_ui
