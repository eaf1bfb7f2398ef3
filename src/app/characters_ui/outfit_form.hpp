#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/context_ui/glass_menu.hpp"
#include "model/asset.hpp"

namespace app::characters_ui {

// Story validation's limit on a character's outfits.
inline constexpr std::size_t max_character_outfits = 32;
inline constexpr std::size_t max_outfit_name_chars = 1024;

// Appends "Look {count + 1}" with an empty description, opens it for editing
// and makes it the active outfit when none was.
void add_outfit(model::CharacterProfile& profile, std::uint64_t& outfit_index);

// Removes the outfit being edited; the active outfit stays the same outfit
// (or none when it was the removed one), and the edited index stays in the list.
void delete_outfit(model::CharacterProfile& profile, std::uint64_t& outfit_index);

// "+ Outfit", enabled below the limit, and the pager over the outfits.
void add_outfit_button(motion::MotionContext& motion, model::CharacterProfile& profile, std::uint64_t& outfit_index);

// The edited outfit's row: its name, "Use in prompt" and the "•••" menu with
// "Delete outfit", which sets `delete_requested`.
void outfit_list(const context_ui::MenuPaint& paint, std::vector<model::CharacterOutfit>& outfits,
                 std::optional<std::uint64_t>& active_outfit, std::uint64_t outfit_index, bool& delete_requested);

// The Outfits tab.
void outfit_form(const context_ui::MenuPaint& paint, model::CharacterProfile& profile, std::uint64_t& outfit_index);

}  // namespace app::characters_ui
