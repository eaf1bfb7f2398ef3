/*
 * Dispatches a sheet's request to the character_io operations once the sheet has been drawn. Only
 * the import touches the sheet state here: it counts the character's images before and after and,
 * when they grew, stores the newest as the sheet's selection under the key of the story generation
 * and character.
 */
#include "app/characters_ui/sheet_requests.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/app_state.hpp"
#include "app/character_io/import_character_references.hpp"
#include "app/character_io/place_character_reference.hpp"
#include "app/character_io/reference_sheet.hpp"
#include "characters/reference_ids.hpp"

namespace app::characters_ui {

namespace {

std::vector<std::uint64_t> character_images(const AppState& state, std::uint64_t character_id) {
    const auto found = std::ranges::find(state.story.assets, character_id, &model::Asset::id);
    // An unknown character gives an empty list, so importing for it never changes the sheet state.
    if (found == state.story.assets.end()) return {};
    return characters::reference_asset_ids(*found);
}

// Imports references; when the character's images grew, its References tab
// shows the newest one.
void import_references(AppState& state, std::uint64_t character_id) {
    const std::size_t before = character_images(state, character_id).size();
    character_io::import_character_references(state, character_id);
    const std::vector<std::uint64_t> images = character_images(state, character_id);
    // Growth is judged by count alone; an import that adds nothing leaves the selection as it was.
    if (images.size() <= before) return;
    const ui_memory::Key key = sheet_state_key(state.story_generation, character_id);
    // The stored state is loaded, changed and stored back, so its other fields are kept. With 3
    // images before and 5 after, image_index becomes 4 and the selection the last id.
    CharacterSheetState sheet = load_sheet_state(state.ui_memory, key);
    sheet.selected_image = images.back();
    sheet.image_index = images.size() - 1;
    ui_memory::store(state.ui_memory, key, sheet);
}

}  // namespace

void run_sheet_request(AppState& state, std::uint64_t character_id, const SheetRequest& request) {
    // No default branch: a kind outside these four does nothing.
    switch (request.kind) {
        case SheetRequestKind::ImportReferences: import_references(state, character_id); return;
        case SheetRequestKind::CopySheet:
            character_io::start_reference_sheet_job(state, character_id, std::nullopt);
            return;
        case SheetRequestKind::SaveSheet: character_io::export_reference_sheet(state, character_id); return;
        case SheetRequestKind::PlaceImage:
            character_io::place_character_reference(state, character_id, request.image_id);
            return;
    }
}

}  // namespace app::characters_ui
