#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <string_view>

namespace app::widgets {

// A card's caption in (233, 234, 236) at `points`, its left edge at x and its
// middle at y; nothing is painted for an empty text. Returns the rectangle
// the text covers.
ImRect paint_card_caption(ImDrawList& painter, float x, float y, float points, std::string_view text);

}  // namespace app::widgets
