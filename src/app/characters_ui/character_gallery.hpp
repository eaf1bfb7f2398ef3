#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/context_ui/glass_menu.hpp"
#include "model/asset.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::characters_ui {

// How the gallery's cards fill a width: as many 236-point steps as fit (at
// least one), each card at most 280 wide, 16 points apart.
struct GalleryColumns {
    std::size_t columns = 1;
    float card_width = 0.0f;
};
[[nodiscard]] GalleryColumns gallery_columns(float available_width);

// The characters whose name, role or tagline contains the search text
// (trimmed, any case), in story order; all of them for an empty search.
[[nodiscard]] std::vector<std::uint64_t> gallery_matches(std::span<const model::Asset> assets,
                                                         std::string_view search_text);

// The header row: "Characters", the number of characters, and at the right
// the search field and "+ Character".
void characters_header(AppState& state, motion::MotionContext& motion, std::size_t count);
void character_sheet_header(AppState& state, motion::MotionContext& motion);

// The cards of one grid row, and one card of it; a click selects the character.
void character_card_row(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                        std::span<const std::uint64_t> ids, float card_width);
void character_list_card(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         const model::Asset& character, float card_width);

// The gallery of every character, or the empty state without any.
void character_gallery(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::characters_ui
