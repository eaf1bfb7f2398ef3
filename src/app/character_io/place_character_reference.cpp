/*
 * Places one reference image of a character on the active chapter, but only after checking that
 * the image id is among the character's reference ids. It then switches the library tab to
 * Chapters.
 */
#include "app/character_io/place_character_reference.hpp"

#include <algorithm>
#include <optional>

#include "app/app_state.hpp"
#include "app/canvas/place_asset_image.hpp"
#include "app/character_io/find_character.hpp"
#include "characters/reference_ids.hpp"

namespace app::character_io {

void place_character_reference(AppState& state, std::uint64_t character_id, std::uint64_t image_id) {
    const model::Asset* character = find_character(state.story, character_id);
    if (character == nullptr) return;
    const std::vector<std::uint64_t> images = characters::reference_asset_ids(*character);
    // An id that is not one of this character's references stops here, before anything is placed.
    if (std::ranges::find(images, image_id) == images.end()) return;
    // std::nullopt leaves place_asset_image's optional argument unset.
    place_asset_image(state, image_id, std::nullopt);
    // The canvas shows even when the placement reported a problem.
    state.library_tab = LibraryTab::Chapters;
}

}  // namespace app::character_io
