#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/characters_ui/character_sheet_state.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "model/asset.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::characters_ui {

// What the board knows of the character's images in one frame.
struct ReferenceBoardView {
    std::uint64_t character_id = 0;
    std::vector<std::uint64_t> images;             // own image first, then the references' assets
    std::size_t current = 0;                       // index into `images`
    std::optional<std::size_t> reference_position;  // the current image's entry in `references`
    bool several = false;
};

// Finds the current image again: the stored one while it is in the list, else
// the stored index, clamped to the list (which must not be empty).
[[nodiscard]] std::size_t current_image_index(const std::vector<std::uint64_t>& images,
                                              const CharacterSheetState& sheet);

// Removes and returns the entry at `index`; an index outside the list is a
// broken invariant and ends the program.
model::CharacterReference take_reference_at(std::vector<model::CharacterReference>& references, std::size_t index);

// The "•••" menu of the board: "Save PNG" and, for a reference, "Remove reference".
void reference_image_menu(motion::MotionContext& motion, bool job_slot_free, std::optional<SheetRequest>& request,
                          std::optional<std::size_t> reference_position, std::optional<std::size_t>& pending_removal);

// The References tab: the empty state, or the header with the board of all
// images or the single view of one, on the edited character.
void reference_board(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                     model::Asset& edited, CharacterSheetState& sheet, std::optional<SheetRequest>& request);

}  // namespace app::characters_ui
