/*
 * Routes incoming image bytes by the open library tab. add_image_bytes first forgets an open
 * location that is no longer in the story, then sends the bytes to the selected character's
 * references on the Characters tab or to the open group's references on the Groups tab. Everything
 * else, including the Characters tab with no selected character, goes to add_library_asset, which
 * checks the budget, reads the decoded size, records an undo step and appends an asset whose kind
 * follows the tab.
 */
#include "app/import_images/add_image_bytes.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/canvas/place_asset_image.hpp"
#include "app/character_io/add_character_reference.hpp"
#include "app/characters_ui/selected_character.hpp"
#include "app/groups_ui/add_group_reference.hpp"
#include "app/history/history.hpp"
#include "app/import_images/image_asset.hpp"
#include "app/import_images/image_budget.hpp"
#include "app/location_workspace/file_background.hpp"

namespace app::import_images {

namespace {

// The default case covers every tab except Locations and Characters and gives a plain Image asset.
model::AssetKind kind_for_tab(LibraryTab tab) {
    switch (tab) {
        case LibraryTab::Locations: return model::AssetKind::Background;
        case LibraryTab::Characters: return model::AssetKind::Character;
        default: return model::AssetKind::Image;
    }
}

void add_library_asset(AppState& state, std::vector<std::uint8_t> bytes, std::string name, bool place,
                       std::optional<model::Point> point) {
    // A new library asset names the decoder as the step that refused.
    if (auto fits = check_image_budget(state, bytes.size()); !fits) {
        state.error_message = fits.error().message();
        return;
    }
    const auto image = decoded_image_size(bytes);
    if (!image) {
        // Unlike the budget refusal, a decoder refusal is wrapped with "Could not decode image".
        state.error_message = image.error().context("Could not decode image").message();
        return;
    }
    // Taken only after both checks pass and before the story changes, so a refused image leaves no
    // undo step.
    history::record_undo_step(state);
    // The tab is read once and then drives the asset kind, the follow-up and placement alike.
    const LibraryTab tab = state.library_tab;
    const auto id = add_image_asset(state, std::move(bytes), name, kind_for_tab(tab), *image);
    if (!id) {
        state.error_message = id.error().message();
        return;
    }
    if (tab == LibraryTab::Locations) {
        // Files the new background into the open location, which add_image_bytes has already reset
        // when that location no longer exists.
        location_workspace::file_background(state, *id, state.open_location);
    } else if (tab == LibraryTab::Characters) {
        state.character_scene.clear();
        state.selected_layer.reset();
    }
    state.selected_asset = *id;
    state.dirty = true;
    ++state.edit_generation;

    // A Characters asset is never placed on the chapter, even when `place` is set.
    if (place && tab != LibraryTab::Characters) place_asset_image(state, *id, point);
    state.status = "Imported " + name;
}

}  // namespace

void add_image_bytes(AppState& state, std::vector<std::uint8_t> bytes, std::string name, bool place,
                     std::optional<model::Point> point) {
    const auto& locations = state.story.locations;
    // Resetting a stale open location keeps file_background from being handed a location id the
    // story no longer has.
    if (state.open_location &&
        std::ranges::find(locations, *state.open_location, &model::BackgroundLocation::id) == locations.end()) {
        state.open_location.reset();
    }

    if (state.library_tab == LibraryTab::Characters) {
        if (const auto character = characters_ui::selected_character(state)) {
            character_io::add_character_reference(state, *character, std::move(bytes), std::move(name));
            return;
        }
    }
    if (state.library_tab == LibraryTab::Groups) {
        if (state.open_group) groups_ui::add_group_reference(state, *state.open_group, std::move(bytes), std::move(name));
        else state.status = "Open a group to add references";
        return;
    }
    add_library_asset(state, std::move(bytes), std::move(name), place, point);
}

}  // namespace app::import_images
