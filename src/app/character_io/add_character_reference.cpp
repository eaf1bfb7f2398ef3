/*
 * Adds an image to a character's reference list. add_reference runs its checks in order: the
 * character exists, it is below the limit, the image is admitted, and IDs remain. Only after these
 * does it record an undo step, add the Image asset, append the reference and mark the story
 * changed. The public function turns any failure into error_message.
 */
#include "app/character_io/add_character_reference.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "app/character_io/find_character.hpp"
#include "app/history/history.hpp"
#include "app/import_images/image_asset.hpp"
#include "model/ids.hpp"

namespace app::character_io {

namespace {

base::Result<void> add_reference(AppState& state, std::uint64_t character_id, std::vector<std::uint8_t> bytes,
                                 std::string label) {
    const model::Asset* character = find_character(state.story, character_id);
    if (character == nullptr) return base::fail("Choose a character first");
    // With 24 references already held, the 25th is refused.
    if (character->character.references.size() >= max_character_references) {
        return base::fail("Each character can hold 24 additional references");
    }
    // The admitted image result is passed on to add_image_asset below.
    const auto image = import_images::admit_image(state, bytes);
    if (!image) return std::unexpected(image.error());
    // Refused before the undo step, so that a refusal leaves the history as it was.
    if (state.story.next_id >= model::exhausted_next_id) return base::fail("Story ID space exhausted");

    history::record_undo_step(state);
    const auto id = import_images::add_image_asset(state, std::move(bytes), label, model::AssetKind::Image, *image);
    if (!id) return std::unexpected(id.error());
    // Looked up again: adding the asset may have moved the list.
    find_character(state.story, character_id)->character.references.push_back({*id, std::move(label), {}});
    // The character is selected, not the new image asset, and edit_generation is bumped along with
    // the dirty flag.
    state.selected_asset = character_id;
    state.dirty = true;
    ++state.edit_generation;
    state.status = "Reference added";
    return {};
}

}  // namespace

void add_character_reference(AppState& state, std::uint64_t character_id, std::vector<std::uint8_t> bytes,
                             std::string label) {
    // Only a failure touches state here; a success has already set the status line.
    if (auto added = add_reference(state, character_id, std::move(bytes), std::move(label)); !added) {
        state.error_message = "Could not add character reference: " + added.error().message();
    }
}

}  // namespace app::character_io
