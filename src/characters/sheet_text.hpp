#pragma once

#include <cstddef>
#include <string_view>

#include "compositor/lettering/font_face.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/values.hpp"

namespace characters {

inline constexpr std::size_t max_sheet_text_characters = 512;
inline constexpr model::Rgba sheet_ink{33, 45, 43, 255};

// The caption face of reference sheets (the built-in Karla file), parsed once
// per process on first use. Broken built-in data ends the process.
[[nodiscard]] const compositor::lettering::FontFace& sheet_font();

// Draws one line of text with its top-left at (x, y), `size` pixels from
// ascent to descent, in the sheet ink. Glyphs that would end right of
// x + max_width are cut with everything after them; nothing wraps. Only red,
// green and blue change.
void draw_sheet_text(compositor::RgbaBitmap& sheet, std::string_view text, float x, float y, float size,
                     float max_width);

}  // namespace characters
