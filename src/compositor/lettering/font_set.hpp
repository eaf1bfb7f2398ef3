#pragma once

#include <cstddef>
#include <span>

#include "compositor/lettering/font_face.hpp"
#include "model/lettering.hpp"

namespace compositor::lettering {

// The bytes of a font's built-in TrueType file (Komika Hand is served by
// Kalam Regular, a stand-in).
[[nodiscard]] std::span<const unsigned char> stored_font_bytes(model::LetteringFont font);

// Parses the built-in file of one font. A built-in file that cannot be parsed
// ends the process with "Bundled font is valid".
[[nodiscard]] SharedFontFace load_stored_font(model::LetteringFont font);

// How many times `load_stored_font` has parsed a file in this process.
[[nodiscard]] std::size_t stored_font_parse_count();

// The face of a font from the process-wide font set, which the first caller
// on any thread creates (the others wait); afterwards read without locks.
[[nodiscard]] const SharedFontFace& font_for(model::LetteringFont font);

}  // namespace compositor::lettering
