#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app::characters_ui {

// The most characters a sheet's long text field takes.
inline constexpr std::size_t max_sheet_text_chars = 20000;

// A multi-line editor over `text` as wide as the region and at least `height`
// high, with an optional hint, taking at most 20,000 characters. True when
// the text changed.
bool character_text_field(std::string& text, std::string_view hint, float height);

// The editor filling the region's rest inside a scroll area named by the salt
// (its text and number), so that each field keeps its own scroll position.
bool scrolled_text_editor(std::string_view salt, std::uint64_t number, std::string& text, std::string_view hint);

// A read-only text that can be selected and copied, at least `height` high.
void character_text_view(const std::string& text, float height);

// The read-only text filling the region's rest inside a scroll area `id`.
void scrolled_text_view(std::string_view id, const std::string& text);

}  // namespace app::characters_ui
