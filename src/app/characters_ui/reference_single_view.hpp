#pragma once

#include <cstddef>
#include <cstdint>

#include "app/characters_ui/reference_board.hpp"

namespace app::characters_ui {

inline constexpr float strip_thumbnail_size = 68.0f;

// The strip's page: how many thumbnails fit the width, and the first image
// of the page that holds the current one.
struct StripPage {
    std::size_t per_page = 1;
    std::size_t first = 0;
};
[[nodiscard]] StripPage strip_page(float available_width, float item_spacing, std::size_t current);

// The reference's label and notes, in a column `width` wide.
void reference_notes_field(float width, model::CharacterReference& reference, std::uint64_t image_id);

// One image large, with the details column of a reference when it is open
// and, for several images, the strip of thumbnails below.
void reference_single_view(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                           model::Asset& edited, const ReferenceBoardView& view, CharacterSheetState& sheet);

}  // namespace app::characters_ui
