#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "app/context_ui/glass_menu.hpp"
#include "model/world.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::groups_ui {

// How the group cards are laid out in `available_width`: columns at least
// 224 points wide with 14-point gaps, always at least one.
struct GroupGrid {
    std::size_t columns = 1;
    float card_width = 0.0f;
    std::size_t rows = 0;

    friend bool operator==(const GroupGrid&, const GroupGrid&) = default;
};

[[nodiscard]] GroupGrid group_grid(float available_width, std::size_t cards);

// "{} character{} · {} location{}" with the group's member counts.
[[nodiscard]] std::string group_card_caption(const model::WorldGroup& group);

// The card view: the heading row, then the empty state or the search field
// and the cards of the matching groups.
void group_gallery(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

// "Groups", with "+ Group" at the right once the story has a group.
void groups_header(AppState& state, const context_ui::MenuPaint& paint);
void add_group_button(AppState& state, const context_ui::MenuPaint& paint);

// The Groups icon and "+ Group", centred in the area.
void groups_empty_state(AppState& state, const context_ui::MenuPaint& paint);

// One row of the grid: the cards of `row`, 14 points apart.
void group_card_row(AppState& state, platform::GuiContext& gui, std::span<const model::WorldGroup> row,
                    float card_width);

// A group's card: its first reference or the Groups icon, its name and its
// member counts. A click opens the group.
void group_card(AppState& state, platform::GuiContext& gui, const model::WorldGroup& group, float card_width);

}  // namespace app::groups_ui
