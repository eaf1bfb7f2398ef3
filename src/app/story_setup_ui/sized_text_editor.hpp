#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app::story_setup_ui {

// The most characters the story forms' long texts take.
inline constexpr std::size_t max_form_text_chars = 100'000;

// A multi-line editor as wide as the region and `height` points tall (it
// scrolls its own text), holding at most max_form_text_chars characters.
bool sized_text_editor(std::string_view id, std::string& text, float height, std::string_view hint);

}  // namespace app::story_setup_ui
