#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/ui_memory/ui_memory.hpp"

namespace app::characters_ui {

// The tabs of the character sheet, in display order.
enum class CharacterSection : std::uint8_t {
    References = 0,
    Appearance = 1,
    Outfits = 2,
    Palette = 3,
    Identity = 4,
    Notes = 5,
    Prompt = 6,
};

inline constexpr std::array<CharacterSection, 7> character_sections{
    CharacterSection::References, CharacterSection::Appearance, CharacterSection::Outfits,
    CharacterSection::Palette,    CharacterSection::Identity,   CharacterSection::Notes,
    CharacterSection::Prompt};

[[nodiscard]] std::string_view section_label(CharacterSection section);

// The sheet's controls of one character: open tab, open fields, shown image.
// Lives for the run in the widgets' memory, one per character and story.
struct CharacterSheetState {
    std::optional<std::uint64_t> selected_image;  // the image shown on the References tab
    std::uint64_t appearance_field = 0;
    std::uint64_t identity_field = 0;
    std::uint64_t notes_field = 0;
    std::uint64_t image_index = 0;
    std::uint64_t outfit_index = 0;
    std::uint64_t swatch_index = 0;
    bool show_details = false;  // the details column of a reference is open
    bool focused = false;       // one image large instead of the board
    CharacterSection section = CharacterSection::References;

    friend bool operator==(const CharacterSheetState&, const CharacterSheetState&) = default;
};

[[nodiscard]] ui_memory::Key sheet_state_key(std::uint64_t story_generation, std::uint64_t character_id);

// The stored state of the character's sheet, or the default one.
[[nodiscard]] CharacterSheetState load_sheet_state(const ui_memory::UiMemory& memory, ui_memory::Key key);

// The action the sheet hands back for the end of the frame.
enum class SheetRequestKind : std::uint8_t {
    ImportReferences = 0,
    CopySheet = 1,
    SaveSheet = 2,
    PlaceImage = 3,
};

struct SheetRequest {
    SheetRequestKind kind = SheetRequestKind::ImportReferences;
    std::uint64_t image_id = 0;  // PlaceImage only

    friend bool operator==(const SheetRequest&, const SheetRequest&) = default;
};

// What the sheet asks of the workspace in one frame; cleared every frame.
struct SheetOutputs {
    bool copy_prompt = false;
    int history_step = 0;  // -1 undo, +1 redo
    std::optional<SheetRequest> request;
};

}  // namespace app::characters_ui
