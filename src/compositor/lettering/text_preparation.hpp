#pragma once

#include <string>

#include "model/lettering.hpp"

namespace compositor::lettering {

// The text as its style letters it: upper-cased with the full Unicode mapping
// when the style asks for it, then with typographic quotes, dashes, the
// ellipsis and the no-break space replaced by plain forms only where the
// style's font has no glyph for them. Unchanged text is returned as given.
// Every measuring, wrapping and drawing path calls this first.
[[nodiscard]] std::string prepare_text(std::string text, const model::TextStyle& style);

}  // namespace compositor::lettering
