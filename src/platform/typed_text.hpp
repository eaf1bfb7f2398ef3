#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text typed during the current frame of the current ImGui context, as
// UTF-8. ImGui's own character queue holds 16-bit characters and would turn
// anything beyond U+FFFF into U+FFFD, so the text fields read it from here.
// Each frame's input replaces the previous frame's text, taken or not.
void put_typed_text(std::string_view utf8);
// The frame's typed text; it is gone afterwards, so one field takes it.
[[nodiscard]] std::string take_typed_text();

}  // namespace platform
