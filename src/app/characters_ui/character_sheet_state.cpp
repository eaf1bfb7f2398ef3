/*
 * Names the sheet's sections and finds the stored sheet state for one character. The key mixes the
 * story generation with the character id, so each pair gets its own stored state.
 */
#include "app/characters_ui/character_sheet_state.hpp"

namespace app::characters_ui {

std::string_view section_label(CharacterSection section) {
    switch (section) {
        case CharacterSection::References: return "References";
        case CharacterSection::Appearance: return "Appearance";
        case CharacterSection::Outfits: return "Outfits";
        case CharacterSection::Palette: return "Palette";
        case CharacterSection::Identity: return "Identity";
        case CharacterSection::Notes: return "Notes";
        case CharacterSection::Prompt: return "Prompt";
    }
    // A value outside the seven sections yields an empty label.
    return {};
}

ui_memory::Key sheet_state_key(std::uint64_t story_generation, std::uint64_t character_id) {
    // A different story generation gives a different key, so sheet states are never shared across
    // generations.
    return ui_memory::key("character_sheet_view", story_generation, character_id);
}

CharacterSheetState load_sheet_state(const ui_memory::UiMemory& memory, ui_memory::Key key) {
    const CharacterSheetState* stored = ui_memory::find<CharacterSheetState>(memory, key);
    // The stored state is copied out; the caller edits the copy and stores it back itself.
    return stored != nullptr ? *stored : CharacterSheetState{};
}

}  // namespace app::characters_ui
