#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/context_ui/glass_menu.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::location_workspace {

// What a gallery card shows of one location, copied every frame.
struct LocationCard {
    bool has_cover = false;
    std::uint64_t cover = 0;  // the location's first image
    std::string name;
    std::uint64_t location_id = 0;
    std::size_t image_count = 0;
};

[[nodiscard]] std::vector<LocationCard> location_cards(const model::Story& story);

// Cards about 230 points wide with 14 points between them, at least one a row.
[[nodiscard]] std::size_t gallery_columns(float available_width);
[[nodiscard]] float gallery_card_width(float available_width, std::size_t columns);

// The gallery: the header, then the cards or, without locations, the empty state.
void location_gallery(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

// "Locations", their number and, once there is one, "+ Location".
void locations_header(AppState& state, motion::MotionContext& motion);
void add_location_button(AppState& state, motion::MotionContext& motion);
void empty_locations_state(AppState& state, motion::MotionContext& motion);

// One row of cards, `card_width` wide each.
void location_card_row(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                       std::span<const LocationCard> row, float card_width);

// A card: a click opens the location, a secondary click its folder menu, and
// a background dropped on it moves there.
void location_card(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                   const LocationCard& card, float card_width);

}  // namespace app::location_workspace
