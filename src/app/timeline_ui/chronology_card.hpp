#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/context_ui/glass_menu.hpp"
#include "app/timeline_ui/chronology_move.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::timeline_ui {

// What the strip's cards share in one frame: the display list, the selected
// chapter (changed by a click) and the move a drop or a menu asked for.
struct CardStrip {
    std::span<const model::ChronologyEntry> entries;
    std::uint64_t selected = 0;
    std::optional<ChronologyMove> move;
};

// The asset shown on a chapter's card: the image of its first visible image layer.
[[nodiscard]] std::optional<std::uint64_t> chapter_thumbnail_asset(const model::Chapter& chapter);

// The first line of a summary, without a trailing carriage return.
[[nodiscard]] std::string_view summary_first_line(std::string_view summary);

// One row of cards, in display order, for the entries whose chapter exists.
void timeline_board_area(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         CardStrip& strip);

// The card of entry `index`: a click selects it, a double click opens the
// chapter, it can be dragged onto another card, a right click opens its menu.
void chronology_card(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                     CardStrip& strip, std::size_t index, const model::Chapter& chapter);

// "Open chapter", "Earlier", "Later".
void chronology_card_menu(AppState& state, const context_ui::MenuPaint& paint, CardStrip& strip, std::size_t index);

}  // namespace app::timeline_ui
