/*
 * Draws the menu of one image that belongs to a character. It first confirms that the character
 * exists and that the image is among its reference images. It then offers placing, copying,
 * pinning and sheet actions. Removal is offered only when the image is listed in the character's
 * references.
 */
#include "app/context_ui/character_reference_menu.hpp"

#include <algorithm>
#include <optional>

#include "app/app_state.hpp"
#include "app/character_io/find_character.hpp"
#include "app/character_io/place_character_reference.hpp"
#include "app/character_io/reference_sheet.hpp"
#include "app/clipboard/copy_image.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/history/history.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/ui/text_labels.hpp"
#include "characters/reference_ids.hpp"

namespace app::context_ui {

namespace {

// Takes the image out of the character's references; the image asset stays
// in the library.
void remove_reference(AppState& state, std::uint64_t character_id, std::uint64_t image_id) {
    // The undo step is recorded before the erase, so undo brings the removed entry back.
    history::record_undo_step(state);
    // Erases every reference entry with this asset id, so any duplicates are removed together.
    std::erase_if(character_io::find_character(state.story, character_id)->character.references,
                  [image_id](const model::CharacterReference& reference) { return reference.asset_id == image_id; });
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace

void character_reference_menu(AppState& state, const MenuPaint& paint, std::uint64_t character_id,
                              std::uint64_t image_id) {
    const model::Asset* character = character_io::find_character(state.story, character_id);
    if (character == nullptr) return;
    const std::vector<std::uint64_t> images = characters::reference_asset_ids(*character);
    if (std::ranges::find(images, image_id) == images.end()) return;
    const bool is_reference =
        std::ranges::find(character->character.references, image_id, &model::CharacterReference::asset_id) !=
        character->character.references.end();
    // Both sheet actions are disabled while a background job is running.
    const bool slot_free = !state.background_job;
    const auto bytes = state.image_store.find(image_id);
    // Copying needs the store to hold actual bytes for the image, not just an entry for it.
    const bool has_bytes = bytes != state.image_store.end() && bytes->second;
    motion::MotionContext& motion = paint.motion;

    if (menu_item(motion, "Place").clicked) character_io::place_character_reference(state, character_id, image_id);
    if (menu_item(motion, "Copy image", has_bytes).clicked) clipboard::copy_asset_image(state, image_id);
    if (menu_item(motion, "Pin reference", reference_ui::asset_has_image(state, image_id)).clicked) {
        reference_ui::pin_reference(state, image_id, character_id);
    }
    if (menu_item(motion, "Copy sheet", slot_free).clicked) {
        character_io::start_reference_sheet_job(state, character_id, std::nullopt);
    }
    if (menu_item(motion, "Save sheet…", slot_free).clicked) character_io::export_reference_sheet(state, character_id);
    // Images that are not listed references end the menu here, before the separator.
    if (!is_reference) return;
    ui::separator();
    if (menu_item(motion, "Remove reference").clicked) remove_reference(state, character_id, image_id);
}

}  // namespace app::context_ui
