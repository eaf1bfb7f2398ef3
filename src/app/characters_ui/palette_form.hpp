#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/context_ui/glass_menu.hpp"
#include "model/asset.hpp"

namespace app::characters_ui {

// Story validation's limit on a character's palette.
inline constexpr std::size_t max_palette_colors = 16;
// The colour a new swatch starts with.
inline constexpr model::Rgba new_swatch_color{130, 155, 145, 255};

// "#RRGGBB" in upper-case hexadecimal; alpha is not shown.
[[nodiscard]] std::string swatch_hex(model::Rgba color);

// Appends an unnamed swatch of the new-swatch colour and selects it.
void add_swatch(std::vector<model::CharacterSwatch>& palette, std::uint64_t& swatch_index);

// Removes the selected swatch and keeps the selection inside the palette.
void delete_swatch(std::vector<model::CharacterSwatch>& palette, std::uint64_t& swatch_index);

// The wrapped row of 40-point swatches; a click selects one.
void palette_swatch(const std::vector<model::CharacterSwatch>& palette, std::uint64_t& swatch_index);

// The selected swatch's row: colour button, hexadecimal label and the "•••"
// menu with "Delete color", which sets `delete_requested`.
void palette_list(const context_ui::MenuPaint& paint, model::Rgba& color, bool& delete_requested);

// The Palette tab.
void palette_form(const context_ui::MenuPaint& paint, std::vector<model::CharacterSwatch>& palette,
                  std::uint64_t& swatch_index);

}  // namespace app::characters_ui
